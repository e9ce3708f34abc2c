#pragma once

#include "model/errors.h"
#include "session/document.h"
#include "session/session.h"

#include <QStringList>
#include <functional>

// The document's side of the window: its questions take their default
// answers, its messages and failures are collected, and its redraw recomputes
// the table as the window's does.
class FakeDocumentHost : public mensorix::DocumentHost {
public:
    bool askYesNo(const QString&, bool defaultYes) override { return defaultYes; }
    void tellUser(const QString& message) override { told.append(message); }
    QString chooseImageFile() override { return QString(); }
    void showMeasurements() override { }
    void redraw() override
    {
        ++redraws;
        session->table.recompute(session->numbers);
    }
    void reportingFailures(const std::function<void()>& step) override
    {
        try {
            step();
        } catch (const mensorix::Error& error) {
            told.append(error.message());
        }
    }
    bool calibrating() const override { return false; }
    void undoChanged() override { }
    void savedChanged() override { }

    mensorix::Session* session = nullptr;
    QStringList told;
    int redraws = 0;
};
