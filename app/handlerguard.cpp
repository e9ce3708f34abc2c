#include "app/handlerguard.h"

#include "model/errors.h"

#include <QApplication>
#include <QMessageBox>
#include <new>

namespace mensorix {

namespace {
MessagePresenter& presenter()
{
    static MessagePresenter instance;
    return instance;
}
QuestionPresenter& questionPresenter()
{
    static QuestionPresenter instance;
    return instance;
}
} // namespace

void setQuestionPresenter(QuestionPresenter value)
{
    questionPresenter() = std::move(value);
}

QMessageBox::StandardButton askQuestion(QWidget* parent, const QString& text,
    QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
    if (questionPresenter())
        return questionPresenter()(parent, text, buttons, defaultButton);
    QMessageBox box(
        QMessageBox::Question, QApplication::applicationDisplayName(), text, buttons, parent);
    // Names of scales and files are shown as typed, never as markup.
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(defaultButton);
    return QMessageBox::StandardButton(box.exec());
}

void setMessagePresenter(MessagePresenter value)
{
    presenter() = std::move(value);
}

void showMessage(QWidget* parent, const QString& text)
{
    if (presenter()) {
        presenter()(parent, text);
        return;
    }
    QMessageBox::warning(parent, QApplication::applicationDisplayName(), text);
}

void showInformation(QWidget* parent, const QString& title, const QString& text)
{
    if (presenter()) {
        presenter()(parent, text);
        return;
    }
    // A label shows CR LF as two breaks.
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QMessageBox box(QMessageBox::NoIcon, title, shown, QMessageBox::Ok, parent);
    box.exec();
}

void guarded(QWidget* parent, const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const Error& error) {
        showMessage(parent, error.message());
    } catch (const std::bad_alloc&) {
        showMessage(parent, QStringLiteral("Nicht genügend Arbeitsspeicher für diesen Vorgang."));
    } catch (const std::exception& error) {
        showMessage(parent,
            QStringLiteral("Unerwarteter Fehler: %1").arg(QString::fromLocal8Bit(error.what())));
    } catch (...) {
        showMessage(parent, QStringLiteral("Unerwarteter Fehler."));
    }
}

} // namespace mensorix
