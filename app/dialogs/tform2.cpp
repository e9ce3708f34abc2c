#include "app/dialogs/tform2.h"

#include "app/handlerguard.h"
#include "app/refusedfield.h"
#include "app/shortcutkey.h"
#include "calibration/calibration.h"
#include "model/errors.h"
#include "session/session.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace mensorix;

TForm2::TForm2(const Session& session, QWidget* parent)
    : QDialog(parent)
    , m_session(session)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(tr("Längenangabe und Einheit"));
    setModal(false);
    setFixedSize(330, 190);

    auto* group = new QGroupBox(tr("Zuordnung"), this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    group->setGeometry(8, 8, 314, 140);

    auto addField
        = [group](const QString& name, const QString& caption, const QString& text, int top) {
              auto* label = new QLabel(caption, group);
              label->setGeometry(8, top, 80, 21);
              auto* edit = new QLineEdit(text, group);
              edit->setObjectName(name);
              edit->setGeometry(90, top, 120, 21);
              return edit;
          };
    strecke = addField(QStringLiteral("strecke"), tr("Strecke:"), QStringLiteral("15"), 20);
    Einheit = addField(QStringLiteral("Einheit"), tr("Einheit:"), QStringLiteral("µm"), 48);
    auto* nameLabel = new QLabel(
        tr("Name für die Speicherung der Messung als Maßstab (leer für nicht speichern):"), group);
    nameLabel->setWordWrap(true);
    nameLabel->setGeometry(8, 74, 298, 30);
    massstabsname = new QLineEdit(group);
    massstabsname->setObjectName(QStringLiteral("massstabsname"));
    massstabsname->setGeometry(8, 108, 298, 21);

    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(247, 156, 75, 25);
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &TForm2::Button1Click);

    strecke->installEventFilter(this);
}

bool TForm2::streckeKeyPress(QChar typed) const
{
    // Digits, backspace and a decimal separator: a point or a comma, whatever
    // the locale, since users type both.
    return typed.isDigit() || typed == QChar(8) || typed == QLatin1Char('.')
        || typed == QLatin1Char(',');
}

bool TForm2::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == strecke && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        // Keys without a character (arrows, Enter) and shortcuts such as Ctrl+V pass
        // (some platforms give those the letter as text); characters are filtered.
        if (!isShortcutKey(*key) && text.size() == 1 && text[0].isPrint()
            && !streckeKeyPress(text[0]))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TForm2::Button1Click()
{
    guarded(this, [this] {
        markRefused(strecke, false);
        try {
            checkCalibrationLength(m_session, strecke->text());
        } catch (const ConversionError&) {
            markRefused(strecke, true);
            strecke->setFocus();
            throw;
        }
        checkCalibration(m_session, strecke->text());
        hide();
        emit accepted(strecke->text(), Einheit->text(), massstabsname->text());
    });
}

// The frame's close box and Escape both end here.
void TForm2::propose(const QString& length, const QString& unit)
{
    strecke->setText(length);
    Einheit->setText(unit);
}

void TForm2::reject()
{
    QDialog::reject();
    emit abandoned();
}
