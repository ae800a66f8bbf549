#include "ZAV2.h"

#include "dialog_keys.h"
#include "form_look.h"
#include "program_core.h"
#include "window_texts.h"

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

QRect Geometry(const char* name)
{
    const Rect& rect = Control(WindowId::Form2, name).Geometry;
    return {rect.X, rect.Y, rect.Width, rect.Height};
}

// A title label's font: its own family first where the system has it, then the forms' families.
QFont LabelFont(const FontText& text, const QFont& formFont)
{
    if (text.PixelSize == FormFontText.PixelSize && text.Family == FormFontText.Family && !text.Bold) {
        return formFont;
    }
    QFont font;
    QStringList families = formFont.families();
    if (text.Family != FormFontText.Family) {
        families = InstalledFamilies({Text(text.Family)}) + families;
    }
    font.setFamilies(families);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(text.PixelSize);
    font.setBold(text.Bold);
    return font;
}

} // namespace

TForm2::TForm2(QWidget* parent, ProgramCore& core)
    : QDialog(parent)
    , core_(core)
{
    const WindowText& window = Window(WindowId::Form2);
    setObjectName(Text(window.Name));
    setWindowTitle(Text(window.Caption));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(window.ClientWidth, window.ClientHeight);

    Bevel2 = new QFrame(this);
    Bevel2->setObjectName(QStringLiteral("Bevel2"));
    Bevel2->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Bevel2->setGeometry(Geometry("Bevel2"));

    // The picture is drawn at its own size from the top-left corner and clipped, never scaled.
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(Geometry("Image1"));
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image1->setScaledContents(false);
    Image1->setAccessibleName(Text(Control(WindowId::Form2, "Image1").Caption));

    Label1 = AddLabel("Label1");
    Label3 = AddLabel("Label3");
    Label2 = AddLabel("Label2");

    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    Bevel1->setGeometry(Geometry("Bevel1"));

    Label4 = AddLabel("Label4");

    const ControlText& button = Control(WindowId::Form2, "Button1");
    Button1 = new QPushButton(Text(button.Caption), this);
    Button1->setObjectName(Text(button.Name));
    Button1->setGeometry(Geometry("Button1"));
    connect(Button1, &QPushButton::clicked, this, &TForm2::Button1Click);
    Button1->setFocus();

    CentreOnScreen(*this);
}

QLabel* TForm2::AddLabel(const char* objectName)
{
    const ControlText& text = Control(WindowId::Form2, objectName);
    auto* label = new QLabel(Text(text.Caption), this);
    label->setObjectName(Text(text.Name));
    // The forms' families, which start-up gave the whole application.
    label->setFont(LabelFont(text.Font, font()));
    label->move(text.Geometry.X, text.Geometry.Y);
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

void TForm2::keyPressEvent(QKeyEvent* event)
{
    if (!AnswerDialogKey(*this, WindowId::Form2, *Button1, *event)) {
        QDialog::keyPressEvent(event);
    }
}

void TForm2::Button1Click()
{
    core_.PressOk(WindowId::Form2);
}
