/*
 * Builds the application's windows afresh for each test under a scaled display and compares sizes
 * and positions, in device-independent pixels, with fixed figures. main settles QT_SCALE_FACTOR
 * before it creates the QApplication and the fixture, so Qt and scale_ take the same value. init
 * checks that the main window really has that ratio and fails any test run below 1.5.
 */
#include "startup.h"
#include "window_test_support.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

#include <memory>

// Scaled, at the scale the test's environment gives (QT_SCALE_FACTOR; 200 % when it gives none),
// every window keeps its layout in device-independent pixels, and from 150 % on the title picture
// comes at twice its pixels rather than blown up.
class TestHighDpi : public QObject {
    Q_OBJECT

    std::unique_ptr<ApplicationWindows> windows_;
    const qreal scale_ = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble();

private slots:
    void initTestCase() { PrepareApplication(); }

    void init()
    {
        windows_ = std::make_unique<ApplicationWindows>();
        QVERIFY(scale_ >= 1.5);
        QCOMPARE(windows_->Form1.devicePixelRatioF(), scale_);
    }

    void cleanup()
    {
        windows_.reset();
        QVERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    void mainWindow()
    {
        TForm1& form = windows_->Form1;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.width(), ZAV_MAIN_CLIENT_WIDTH);
        QCOMPARE(form.height() - form.menuBar()->height(), ZAV_MAIN_CLIENT_HEIGHT);
        QCOMPARE(Memo(form)->geometry(), QRect(0, 40, 369, 329));
        // The memo's y counts from beneath the menu bar, the status bar's from the top of the
        // form, so only here is the menu bar's height added.
        QCOMPARE(form.statusBar()->geometry(), QRect(0, form.menuBar()->height() + 395, ZAV_MAIN_CLIENT_WIDTH, 19));
        QCOMPARE(form.grab().devicePixelRatio(), scale_); // drawn with the screen's pixels
        QCOMPARE(form.grab().size(), (QSizeF(form.size()) * scale_).toSize());
        Item(form, "Mthode11")->trigger();
        QVERIFY(Memo(form)->isVisible());
    }

    void dialogs()
    {
        QCOMPARE(windows_->Form2.size(), QSize(420, 248));
        QCOMPARE(windows_->Form3.size(), QSize(281, 99));
        QCOMPARE(Find<QPushButton>(windows_->Form3, "Button1")->geometry(), QRect(200, 72, 75, 25));
        QCOMPARE(Find<QCheckBox>(windows_->Form3, "CheckBox1")->geometry(), QRect(40, 16, 193, 17));
        QCOMPARE(Find<QCheckBox>(windows_->Form3, "CheckBox2")->geometry(), QRect(40, 48, 209, 17));
        QCOMPARE(Find<QFrame>(windows_->Form2, "Bevel1")->geometry(), QRect(280, 136, 137, 2));
        QCOMPARE(Find<QFrame>(windows_->Form2, "Bevel2")->geometry(), QRect(0, 8, 276, 236));
        QCOMPARE(Find<QLabel>(windows_->Form2, "Image1")->geometry(), QRect(1, 9, 273, 233));
        QCOMPARE(Find<QPushButton>(windows_->Form2, "Button1")->geometry(), QRect(336, 208, 75, 25));
        // A caption needing more width than the fixed geometry gives would be cut off, for
        // instance beyond 193 pixels in CheckBox1.
        for (QCheckBox* box : {Find<QCheckBox>(windows_->Form3, "CheckBox1"), Find<QCheckBox>(windows_->Form3, "CheckBox2")}) {
            QVERIFY2(box->sizeHint().width() <= box->width(), qPrintable(box->objectName()));
        }
    }

    void titlePictureIsSharp()
    {
        windows_->Form2.show();
        QVERIFY(QTest::qWaitForWindowExposed(&windows_->Form2));
        const QPixmap picture = Find<QLabel>(windows_->Form2, "Image1")->pixmap();
        QCOMPARE(picture.deviceIndependentSize(), QSizeF(277, 244));
        // 277 x 244 at ratio 2 is 554 x 488. The ratio is compared with 2.0 and not scale_,
        // because a 150 % screen gets the doubled picture too.
        QCOMPARE(picture.size(), QSize(554, 488));
        QCOMPARE(picture.devicePixelRatio(), 2.0);
        windows_->Form2.close();
    }
};

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR")) {
        // Must come before QApplication, which reads the variable as it starts. A value already
        // set is kept.
        qputenv("QT_SCALE_FACTOR", "2");
    }
    QApplication app(argc, argv);
    TestHighDpi test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_high_dpi.moc"
