// The yardsticks for the program's start-up, memory and running cost: a bare Qt Widgets window of
// the program's design client size, filled with its background colour, and nothing else. With
// --tick, a 10 ms precise timer whose slot does nothing runs in it: the floor of any program that
// wakes 100 times a second, as the program's own scroll timer does.
#include <QApplication>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <cstring>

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
    QTimer tick;
    if (argc > 1 && std::strcmp(argv[1], "--tick") == 0) {
        tick.setTimerType(Qt::PreciseTimer);
        tick.setInterval(10);
        QObject::connect(&tick, &QTimer::timeout, [] {});
        tick.start();
    }
    return QApplication::exec();
}
