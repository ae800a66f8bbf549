#include "startup.h"

#include "form_look.h"
#include "platform.h"

#include <QApplication>
#include <QLocale>
#include <QTranslator>

void PrepareApplication()
{
    // The menus stay in the window, also on desktops that would move them to a global menu
    // bar; asking for none also spares start-up the search for one on the session bus.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    // The interface is French whatever the user's locale, Qt's standard texts included.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    auto* qtTranslation = new QTranslator(QCoreApplication::instance());
    if (qtTranslation->load(QLocale(QLocale::French), QStringLiteral("qtbase"), QStringLiteral("_"),
                            QtTranslationsFolder())) {
        QApplication::installTranslator(qtTranslation);
    }
    QApplication::setFont(FormFont());
    QApplication::setWindowIcon(ApplicationIcon());
    // The launcher entry's name: Wayland desktops find the window's icon and name by it.
    QGuiApplication::setDesktopFileName(QStringLiteral("fr.zav.zav"));
}

ApplicationWindows::ApplicationWindows()
    : Core(*this)
    , Form1(Core)
    , Form2(&Form1, Core)
    , Form3(Form1, Core)
{
}

ResultsArea& ApplicationWindows::Results()
{
    return Form1.Results();
}

void ApplicationWindows::Redraw()
{
    Form1.Redraw();
    Form3.Redraw();
}

QWidget& ApplicationWindows::Form(WindowId window)
{
    switch (window) {
    case WindowId::Form1: return Form1;
    case WindowId::Form2: return Form2;
    case WindowId::Form3: return Form3;
    }
    return Form1;
}

void ApplicationWindows::ShowModal(WindowId dialog)
{
    // Returns once the dialog is closed; the program uses nothing it returns.
    static_cast<QDialog&>(Form(dialog)).exec();
}

void ApplicationWindows::Close(WindowId window)
{
    Form(window).close();
}

void ApplicationWindows::FocusResults(std::size_t caretLine)
{
    Form1.FocusResults(caretLine);
}
