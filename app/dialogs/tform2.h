#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace mensorix {
class Session;
}

// "Längenangabe und Einheit": gives the reference its real length and unit,
// and optionally stores the calibration under a name. Not modal; the main
// window is hidden while it is open. It checks the length against the
// session's reference and says what was chosen by its signals.
class TForm2 : public QDialog {
    Q_OBJECT

public:
    explicit TForm2(const mensorix::Session& session, QWidget* parent = nullptr);

    // Fills in the length and unit read from a scale bar's label, for the
    // user to confirm or correct.
    void propose(const QString& length, const QString& unit);

signals:
    // OK with a length that can calibrate the reference; the dialog is hidden.
    void accepted(const QString& length, const QString& unit, const QString& name);
    // Closed without OK (the close box or Escape).
    void abandoned();

public slots:
    void Button1Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    bool streckeKeyPress(QChar typed) const;

    const mensorix::Session& m_session;
    QLineEdit* strecke = nullptr;
    QLineEdit* Einheit = nullptr;
    QLineEdit* massstabsname = nullptr;
    QPushButton* Button1 = nullptr;
};
