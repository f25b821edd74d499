// The yardstick for the program's start-up and memory: a bare Qt Widgets window of the program's
// design client size, filled with its background colour, and nothing else.
#include <QApplication>
#include <QPainter>
#include <QWidget>

namespace {

class MinimalWindow : public QWidget
{
protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), QColor(220, 220, 220)); }
};

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    MinimalWindow window;
    window.setWindowTitle("Minimal");
    window.resize(938, 139);
    window.show();
    return QApplication::exec();
}
