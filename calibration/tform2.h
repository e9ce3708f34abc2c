#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
class TForm1;

// "Längenangabe und Einheit": gives the reference its real length and unit,
// and optionally stores the calibration under a name. Not modal; the main
// window is hidden while it is open.
class TForm2 : public QDialog {
    Q_OBJECT

public:
    explicit TForm2(TForm1* mainWindow);

public slots:
    void Button1Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    bool streckeKeyPress(QChar typed) const;

    TForm1* m_mainWindow;
    QLineEdit* strecke = nullptr;
    QLineEdit* Einheit = nullptr;
    QLineEdit* massstabsname = nullptr;
    QPushButton* Button1 = nullptr;
};
