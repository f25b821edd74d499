// The program's entry: hands the project description to the start service, which never returns.
#include "dashboard/dashboard_window.h"
#include "forms/runtime.h"

int main(int, char **argv)
{
    forms::start(dashboard::Korvanta::project(), argv[0]);
}
