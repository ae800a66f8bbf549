#include "ZAV2.h"

#include "form_look.h"

#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace {

// The title picture at its own size, 277 x 244; on a screen scaled by 1.5 or more, the same
// picture drawn at twice the size, so that it stays sharp at the same place and size.
QPixmap TitlePicture(qreal devicePixelRatio)
{
    if (devicePixelRatio >= 1.5) {
        QPixmap sharp = QPixmap::fromImage(ReadBuiltInImage(QStringLiteral(":/zav/title@2x.png"), "png"));
        sharp.setDevicePixelRatio(2);
        return sharp;
    }
    return QPixmap::fromImage(ReadBuiltInImage(QStringLiteral(":/zav/title.bmp"), "bmp"));
}

QFont TitleFont(const QStringList& families, int pixelSize)
{
    QFont font;
    font.setFamilies(families);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(true);
    return font;
}

} // namespace

TForm2::TForm2(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("A propos de ZAV"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(420, 248);

    Bevel2 = new QFrame(this);
    Bevel2->setObjectName(QStringLiteral("Bevel2"));
    Bevel2->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Bevel2->setGeometry(0, 8, 276, 236);

    // The picture is drawn at its own size from the top-left corner and clipped, never scaled.
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(1, 9, 273, 233);
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image1->setScaledContents(false);
    Image1->setAccessibleName(QStringLiteral("SEND + MORE = MONEY et carré magique"));

    // The forms' families, which start-up gave the whole application.
    const QStringList formFamilies = font().families();
    Label1 = AddLabel("Label1", QStringLiteral("A"), {328, 32}, TitleFont(formFamilies, 19));
    Label3 = AddLabel("Label3", QStringLiteral("ZAV"), {304, 56},
                      TitleFont(InstalledFamilies({QStringLiteral("Arial Black")}) + formFamilies, 32));
    Label2 = AddLabel("Label2", QStringLiteral("Application"), {288, 104}, TitleFont(formFamilies, 19));

    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    Bevel1->setGeometry(280, 136, 137, 2);

    Label4 = AddLabel("Label4", QStringLiteral("Version " ZAV_VERSION),
                      {296, 160}, font());

    Button1 = new QPushButton(QStringLiteral("&OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(336, 208, 75, 25);
    connect(Button1, &QPushButton::clicked, this, &TForm2::Button1Click);
    Button1->setFocus();

    CentreOnScreen(*this);
}

QLabel* TForm2::AddLabel(const char* objectName, const QString& text, QPoint position, const QFont& font)
{
    auto* label = new QLabel(text, this);
    label->setObjectName(QString::fromLatin1(objectName));
    label->setFont(font);
    label->move(position);
    return label;
}

void TForm2::showEvent(QShowEvent* event)
{
    // The picture and the labels' fonts are loaded when the box is first shown rather than at
    // start-up, which the main window would wait for; the picture then also suits the screen
    // the box is shown on.
    if (!contentLoaded_) {
        Image1->setPixmap(TitlePicture(devicePixelRatioF()));
        for (QLabel* label : {Label1, Label3, Label2, Label4}) {
            label->adjustSize();
        }
        contentLoaded_ = true;
    }
    QDialog::showEvent(event);
}

void TForm2::Button1Click()
{
    close();
}
