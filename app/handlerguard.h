#pragma once

#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace mensorix {

// Shows a message to the user. Tests replace the presenter so that no modal
// box waits for a click.
using MessagePresenter = std::function<void(QWidget* parent, const QString& text)>;
void setMessagePresenter(MessagePresenter presenter);
void showMessage(QWidget* parent, const QString& text);
// A plain notice with its own caption and no icon.
void showInformation(QWidget* parent, const QString& title, const QString& text);

// Asks a question with the given standard buttons and returns the one chosen.
// Tests replace the presenter to give the answer.
using QuestionPresenter
    = std::function<QMessageBox::StandardButton(QWidget* parent, const QString& text,
        QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)>;
void setQuestionPresenter(QuestionPresenter presenter);
QMessageBox::StandardButton askQuestion(QWidget* parent, const QString& text,
    QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton);

// Asks a question whose answers are the given captions; returns the index of
// the one chosen. Enter chooses the default; Escape and the close box choose
// escapeChoice, or the default when it is -1. Tests replace the presenter to
// give the answer.
using ChoicePresenter = std::function<int(
    QWidget* parent, const QString& text, const QStringList& choices, int defaultChoice)>;
void setChoicePresenter(ChoicePresenter presenter);
int askChoice(QWidget* parent, const QString& text, const QStringList& choices, int defaultChoice,
    int escapeChoice = -1);

// Runs one window handler to its end: whatever the core throws is shown in one
// message box and the program goes on.
//
// One guard reports per user action. Handlers call one another's unguarded
// bodies, so the first failure unwinds through all of them to that guard and
// nothing after it runs. A guard reached while another one runs on the same
// event loop (through a signal or an event the running handler caused, or a
// dialog calling into the window) shows nothing and throws nothing back into
// Qt: it hands its failure to the running guard, which shows the first failure
// once its handler has ended. A modal dialog's own event loop starts afresh.
void guarded(QWidget* parent, const std::function<void()>& handler);

} // namespace mensorix
