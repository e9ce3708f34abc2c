#pragma once

#include "app/handlerguard.h"
#include "app/tform1.h"
#include "support/testfiles.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

// Answers the window's file dialog of that name ("open", "save") with the
// given file, as a user would, once the next command has opened it. proposed
// (if given) receives the name the dialog offered.
inline void answerFileDialog(
    TForm1& form, const char* name, const QString& file, QString* proposed = nullptr)
{
    auto* dialog = form.findChild<QFileDialog*>(QString::fromLatin1(name));
    ASSERT_NE(dialog, nullptr) << name;
    QTimer::singleShot(0, dialog, [dialog, file, proposed] {
        if (proposed)
            *proposed = QFileInfo(dialog->selectedFiles().value(0)).fileName();
        // The dialog leaves a focused name field alone.
        if (QWidget* focused = dialog->focusWidget())
            focused->clearFocus();
        dialog->selectFile(file);
        // done() rather than accept(): the dialog's own check of the typed name runs
        // against a directory listing that may still be loading.
        static_cast<QDialog*>(dialog)->done(QDialog::Accepted);
    });
}

// Answers the open dialog with the given file once the button has opened it.
inline void openThroughDialog(TForm1& form, const QString& file)
{
    answerFileDialog(form, "open", file);
    QTest::mouseClick(form.findChild<QToolButton*>(QStringLiteral("oeffnen")), Qt::LeftButton);
}

// Exports the measurements as an ImageJ ROI set through the menu and the save dialog.
inline void exportRoiSet(TForm1& form, const QString& file)
{
    answerFileDialog(form, "save", file);
    form.findChild<QAction*>(QStringLiteral("ROIexport1"))->trigger();
}

// The window's shortcuts reach it while it is the active window.
inline void sendShortcut(TForm1& form, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &form; }));
    QTest::keyClick(&form, key, modifiers);
}

// A caption as the menu shows it: the access key's "&" goes, "&&" is one "&".
inline QString withoutAccessKey(const QString& caption)
{
    QString shown;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && ++i == caption.size())
            break;
        shown += caption[i];
    }
    return shown;
}

// A picture of tests/data. A missing one fails the test: opening it would give a
// message naming the file, just as a broken picture does.
inline QString testImage(const char* relativePath)
{
    const QString path
        = QStringLiteral(MENSORIX_TESTDATA_DIR "/") + QString::fromUtf8(relativePath);
    EXPECT_TRUE(QFileInfo::exists(path)) << "missing fixture " << path.toStdString();
    return path;
}

inline const QString kUnsavedQuestion
    = QStringLiteral("Die Messungen wurden nicht gespeichert. Speichern?");

// A main window on a program directory of its own; messages are collected
// instead of shown in boxes that would wait for a click.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        mensorix::setMessagePresenter(
            [this](QWidget*, const QString& text) { messages.append(text); });
        mensorix::setQuestionPresenter(
            [this](QWidget*, const QString& text, QMessageBox::StandardButtons,
                QMessageBox::StandardButton defaultButton) {
                questions.append(text);
                // Windows closed or replaced with measurements in no file: going
                // on without saving, as before the question existed.
                if (answers.isEmpty() && text == kUnsavedQuestion)
                    return QMessageBox::Discard;
                if (answers.isEmpty()) {
                    ADD_FAILURE() << "unexpected question: " << text.toStdString();
                    return defaultButton;
                }
                return answers.takeFirst();
            });
        mensorix::setChoicePresenter(
            [this](QWidget*, const QString& text, const QStringList&, int defaultChoice) {
                choiceQuestions.append(text);
                if (choiceAnswers.isEmpty()) {
                    ADD_FAILURE() << "unexpected question: " << text.toStdString();
                    return defaultChoice;
                }
                return choiceAnswers.takeFirst();
            });
    }
    void TearDown() override
    {
        mensorix::setMessagePresenter({});
        mensorix::setQuestionPresenter({});
        mensorix::setChoicePresenter({});
    }

    QString path(const QString& name) const { return dir.filePath(name); }
    std::unique_ptr<TForm1> makeWindow()
    {
        auto form = std::make_unique<TForm1>(dir.path());
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        return form;
    }
    template <typename T> static T* child(TForm1& form, const char* name)
    {
        T* found = form.findChild<T*>(QString::fromUtf8(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    QTemporaryDir dir;
    QStringList messages;
    // Questions asked, and the answers the user gives, in order.
    QStringList questions;
    QList<QMessageBox::StandardButton> answers;
    // The same for questions with buttons of their own captions.
    QStringList choiceQuestions;
    QList<int> choiceAnswers;
};
