#include "app/handlerguard.h"

#include "model/errors.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>
#include <new>
#include <optional>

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
ChoicePresenter& choicePresenter()
{
    static ChoicePresenter instance;
    return instance;
}
} // namespace

void setChoicePresenter(ChoicePresenter value)
{
    choicePresenter() = std::move(value);
}

int askChoice(QWidget* parent, const QString& text, const QStringList& choices, int defaultChoice,
    int escapeChoice)
{
    if (choicePresenter())
        return choicePresenter()(parent, text, choices, defaultChoice);
    if (escapeChoice < 0)
        escapeChoice = defaultChoice;
    QMessageBox box(QMessageBox::Question, QApplication::applicationDisplayName(), text,
        QMessageBox::NoButton, parent);
    box.setTextFormat(Qt::PlainText);
    QList<QAbstractButton*> buttons;
    for (const QString& choice : choices)
        buttons.append(box.addButton(choice, QMessageBox::AcceptRole));
    if (defaultChoice >= 0 && defaultChoice < buttons.size())
        box.setDefaultButton(static_cast<QPushButton*>(buttons.at(defaultChoice)));
    if (escapeChoice >= 0 && escapeChoice < buttons.size())
        box.setEscapeButton(buttons.at(escapeChoice));
    box.exec();
    const int chosen = int(buttons.indexOf(box.clickedButton()));
    return chosen >= 0 ? chosen : escapeChoice;
}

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
    // A presenter gets the text alone, without the title and with its line breaks unchanged.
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

namespace {

// The guard running on an event loop level, with the first failure that a
// guard reached inside it handed over.
struct RunningGuard {
    int loopLevel;
    std::optional<QString> handedOver;
};

// Points to a RunningGuard on the stack of guarded(), which puts the former value back before it
// returns; null while no guard runs.
RunningGuard*& runningGuard()
{
    static RunningGuard* running = nullptr;
    return running;
}

// The message for the exception being handled.
QString failureMessage()
{
    try {
        throw;
    } catch (const Error& error) {
        return error.message();
    } catch (const std::bad_alloc&) {
        return QCoreApplication::translate(
            "HandlerGuard", "Nicht genügend Arbeitsspeicher für diesen Vorgang.");
    } catch (const std::exception& error) {
        return QCoreApplication::translate("HandlerGuard", "Unerwarteter Fehler: %1")
            .arg(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        return QCoreApplication::translate("HandlerGuard", "Unerwarteter Fehler.");
    }
}

} // namespace

void guarded(QWidget* parent, const std::function<void()>& handler)
{
    const int loopLevel = QThread::currentThread()->loopLevel();
    RunningGuard* outer = runningGuard();
    // A dialog's exec() raises the loop level: with a guard running at level 1, a handler inside
    // the dialog runs at level 2, does not match and reports for itself while the dialog is still
    // open.
    if (outer && outer->loopLevel == loopLevel) {
        // The exception ends here, so the code that led to this call goes on as if nothing had
        // failed.
        try {
            handler();
        } catch (...) {
            if (!outer->handedOver)
                outer->handedOver = failureMessage();
        }
        return;
    }

    RunningGuard running { loopLevel, std::nullopt };
    runningGuard() = &running;
    std::optional<QString> failure;
    try {
        handler();
    } catch (...) {
        failure = failureMessage();
    }
    // Put back before the message is shown: the box runs an event loop of its own, in which
    // further guards may start, and none of them may find a guard that has finished collecting
    // failures.
    runningGuard() = outer;
    // What failed first is what the user hears of.
    if (running.handedOver)
        failure = running.handedOver;
    if (failure)
        showMessage(parent, *failure);
}

} // namespace mensorix
