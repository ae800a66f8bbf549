// A second reference beside the empty window: the same window showing one line of text, so
// the cost of starting Qt's font system (which a window without text never does) can be seen.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Label"));
    window.setCentralWidget(new QLabel(QStringLiteral("Solutions trouvées :")));
    window.resize(373, 434);
    window.show();
    return QApplication::exec();
}
