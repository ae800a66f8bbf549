// The reference for the program's start-up time and memory: an empty Qt Widgets main window
// of the same size, built and measured the same way.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Empty"));
    window.resize(373, 434);
    window.show();
    return QApplication::exec();
}
