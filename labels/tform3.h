#pragma once

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class TForm1;

// "Beschriftung eingeben": a free text label placed on the image. Not modal;
// the main window stays usable beside it.
class TForm3 : public QDialog {
    Q_OBJECT

public:
    explicit TForm3(TForm1* mainWindow);

    // Brings the dialog to the front with the label's position fields.
    void showAt(const QString& left, const QString& top);

public slots:
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void Button1Click();

private:
    TForm1* m_mainWindow;
    QPlainTextEdit* RichEdit1 = nullptr;
    QLineEdit* abstandlinks = nullptr;
    QLineEdit* abstandoben = nullptr;
    QPushButton* SpeedButton2 = nullptr;
    QPushButton* SpeedButton3 = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QPushButton* Button1 = nullptr;
};
