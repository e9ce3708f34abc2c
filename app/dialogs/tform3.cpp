#include "app/dialogs/tform3.h"

#include "app/handlerguard.h"
#include "model/numbertext.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

TForm3::TForm3(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Beschriftung eingeben"));
    setModal(false);
    setFixedSize(400, 250);

    auto* textGroup = new QGroupBox(QStringLiteral("Text"), this);
    textGroup->setGeometry(8, 8, 384, 120);
    RichEdit1 = new QPlainTextEdit(textGroup);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    RichEdit1->setLineWrapMode(QPlainTextEdit::NoWrap);
    RichEdit1->setGeometry(8, 20, 368, 92);

    auto* positionGroup = new QGroupBox(QStringLiteral("Absolute Position [Pixel]"), this);
    positionGroup->setGeometry(8, 134, 250, 80);
    abstandlinks = new QLineEdit(QStringLiteral("30"), positionGroup);
    abstandlinks->setObjectName(QStringLiteral("abstandlinks"));
    abstandlinks->setGeometry(8, 20, 60, 21);
    abstandoben = new QLineEdit(QStringLiteral("30"), positionGroup);
    abstandoben->setObjectName(QStringLiteral("abstandoben"));
    abstandoben->setGeometry(76, 20, 60, 21);
    SpeedButton2 = new QPushButton(QStringLiteral("links oben"), positionGroup);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton2->setFlat(true);
    SpeedButton2->setGeometry(144, 16, 98, 25);
    SpeedButton3 = new QPushButton(QStringLiteral("links unten"), positionGroup);
    SpeedButton3->setObjectName(QStringLiteral("SpeedButton3"));
    SpeedButton3->setFlat(true);
    SpeedButton3->setGeometry(144, 46, 98, 25);

    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("F"));
    SpeedButton1->setToolTip(QStringLiteral("Schriftart festlegen"));
    QFont bold = SpeedButton1->font();
    bold.setBold(true);
    bold.setPointSize(14);
    SpeedButton1->setFont(bold);
    SpeedButton1->setGeometry(270, 140, 40, 40);

    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Button1->setGeometry(317, 217, 75, 25);

    connect(SpeedButton1, &QToolButton::clicked, this, &TForm3::SpeedButton1Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &TForm3::SpeedButton2Click);
    connect(SpeedButton3, &QPushButton::clicked, this, &TForm3::SpeedButton3Click);
    connect(Button1, &QPushButton::clicked, this, &TForm3::Button1Click);
}

void TForm3::SpeedButton1Click()
{
    emit fontRequested();
}

void TForm3::SpeedButton2Click()
{
    abstandlinks->setText(QStringLiteral("30"));
    abstandoben->setText(QStringLiteral("30"));
}

void TForm3::SpeedButton3Click()
{
    abstandlinks->setText(QStringLiteral("30"));
    emit bottomLeftRequested(RichEdit1->toPlainText());
}

void TForm3::Button1Click()
{
    mensorix::guarded(this, [this] {
        // A position that is not a whole number is refused here, and the
        // dialog stays open for the correction.
        mensorix::NumberTexts::toInt(abstandlinks->text());
        mensorix::NumberTexts::toInt(abstandoben->text());
        hide();
        emit labelAccepted(abstandlinks->text(), abstandoben->text(), RichEdit1->toPlainText());
    });
}

void TForm3::setLabelTop(const QString& top)
{
    abstandoben->setText(top);
}

void TForm3::showAt(const QString& left, const QString& top)
{
    hide();
    abstandlinks->setText(left);
    abstandoben->setText(top);
    show();
    raise();
}
