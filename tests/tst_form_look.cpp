// The look the three windows share: fonts that ask only for installed outline families, the program's
// own pictures read in their known formats.
#include "form_look.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImageReader>
#include <QTest>

namespace {

// A picture file of the source tree, read by Qt the usual way.
QImage SourcePicture(const QString& name)
{
    // Converted to ARGB32 so that comparisons depend on the pixels and not on the format a file
    // happens to load in. A file that cannot be read gives a null image, which does not equal a
    // picture already checked as non-null.
    return QImage(QStringLiteral(ZAV_IMAGES_DIR "/") + name).convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class TestFormLook : public QObject {
    Q_OBJECT

private slots:
    void installedFamiliesKeepTheOrderAndDropMissingOnes_data()
    {
        QTest::addColumn<QStringList>("wanted");
        QTest::addColumn<QStringList>("installed");
        QTest::newRow("missing first") << QStringList{"No Such Family", "Liberation Sans"}
                                       << QStringList{"Liberation Sans"};
        // The missing name sits between two installed ones, so the row shows that dropping it
        // neither reorders nor cuts short the rest.
        QTest::newRow("order kept") << QStringList{"Liberation Serif", "No Such Family", "Liberation Sans"}
                                    << QStringList{"Liberation Serif", "Liberation Sans"};
        // With nothing installed the result is an empty list; no substitute family is added.
        QTest::newRow("none installed") << QStringList{"No Such Family", "Nor This One"} << QStringList{};
        QTest::newRow("nothing asked") << QStringList{} << QStringList{};
    }
    void installedFamiliesKeepTheOrderAndDropMissingOnes()
    {
        QFETCH(QStringList, wanted);
        QFETCH(QStringList, installed);
        QCOMPARE(InstalledFamilies(wanted), installed);
    }

    void bitmapFontsAreDropped()
    {
        // A bitmap font, installed for this test only: present, but not an outline font.
        QVERIFY(QFontDatabase::addApplicationFont(QStringLiteral(ZAV_TEST_DATA_DIR "/bitmap-font.bdf")) >= 0);
        QVERIFY(QFontDatabase::families().contains("ZAV Bitmap Test"));
        // Whether a bitmap font counts as scalable depends on the platform's font database. Where
        // it does, the case cannot be set up, so the test is skipped rather than failed.
        if (QFontDatabase::isSmoothlyScalable("ZAV Bitmap Test")) {
            QSKIP("this platform's font database scales bitmap fonts it is given");
        }
        // The family was just shown to be present, so only the test for outline fonts can have
        // removed it.
        QCOMPARE(InstalledFamilies({"ZAV Bitmap Test", "Liberation Sans"}), QStringList{"Liberation Sans"});
    }

    void formFontIsTheFirstInstalledOfMsSansSerifAndItsLookAlikes()
    {
        // Works out the expected family from the fonts of this machine. The break keeps the
        // earliest match: with only Tahoma installed the result is Tahoma, and with none of the
        // three it stays Liberation Sans, which must then be installed.
        QString expected = "Liberation Sans";
        for (const char* family : {"Microsoft Sans Serif", "MS Sans Serif", "Tahoma"}) {
            if (QFontDatabase::hasFamily(family) && QFontDatabase::isSmoothlyScalable(family)) {
                expected = family;
                break;
            }
        }
        // QFontInfo reports the family actually used, whereas the font itself only tells what was
        // requested.
        QCOMPARE(QFontInfo(FormFont()).family(), expected);
        QCOMPARE(FormFont().pixelSize(), 11);
    }

    void picturesReadAsTheirFilesAre_data()
    {
        QTest::addColumn<QString>("resource");
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<QString>("file");
        QTest::newRow("title") << ":/zav/title.bmp" << QByteArray("bmp") << "title.bmp";
        QTest::newRow("title, twice the size") << ":/zav/title@2x.png" << QByteArray("png") << "title@2x.png";
        // The window icon's BMPs hold the same pixels, transparency included, as the theme icons.
        QTest::newRow("icon 16") << ":/zav/zav-16.bmp" << QByteArray("bmp") << "zav-16.png";
        QTest::newRow("icon 32") << ":/zav/zav-32.bmp" << QByteArray("bmp") << "zav-32.png";
        QTest::newRow("icon 48") << ":/zav/zav-48.bmp" << QByteArray("bmp") << "zav-48.png";
    }
    void picturesReadAsTheirFilesAre()
    {
        QFETCH(QString, resource);
        QFETCH(QByteArray, format);
        QFETCH(QString, file);
        const QImage picture = ReadBuiltInImage(resource, format.constData());
        // Checked before the pixels, so that two null images cannot pass as equal.
        QVERIFY(!picture.isNull());
        QCOMPARE(picture.convertToFormat(QImage::Format_ARGB32), SourcePicture(file));
    }

    void aPictureIsReadOnlyInTheFormatGiven()
    {
        // No guessing from the contents, which is what would ask the plugins.
        QVERIFY(ReadBuiltInImage(":/zav/title.bmp", "png").isNull());
        QVERIFY(ReadBuiltInImage(":/zav/zav-16.bmp", "png").isNull());
    }

    void windowIconHasItsThreeSizes()
    {
        const QIcon icon = ApplicationIcon();
        // The list comparison includes the order, so the sizes must be reported from smallest to
        // largest.
        QCOMPARE(icon.availableSizes(), (QList<QSize>{{16, 16}, {32, 32}, {48, 48}}));
        for (int size : {16, 32, 48}) {
            // The explicit ratio of 1.0 asks for exactly size by size pixels, whatever the scale
            // of the screen.
            QCOMPARE(icon.pixmap(QSize(size, size), 1.0).toImage().convertToFormat(QImage::Format_ARGB32),
                     SourcePicture(QStringLiteral("zav-%1.png").arg(size)));
        }
    }
};

QTEST_MAIN(TestFormLook)
#include "tst_form_look.moc"
