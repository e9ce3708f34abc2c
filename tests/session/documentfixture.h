// A document on a session of its own, with the window faked: the answers
// it gives and what it was asked, told and shown.
#pragma once

#include "files/picturepixels.h"
#include "files/recoveryfile.h"
#include "model/errors.h"
#include "model/measurementkind.h"
#include "session/document.h"
#include "session/imageopening.h"
#include "session/session.h"
#include "session/sessionfile.h"
#include "support/testfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QUndoStack>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>

using namespace mensorix;

using Row = std::array<QString, 7>;

const Row kReference { kindReference, "50", "100", "500", "100", "450", "90" };
const Row kSegment { kindSeparateSegment, "100", "200", "400", "260", "306", "61,2" };
const Row kArrow { kindArrow, "10", "10", "40", "50", QString(), QString() };
const NumberTexts kComma(QLatin1Char(','));

// The window as the document sees it: answers given in advance, and a record
// of what was asked, told and shown.
class FakeWindow : public DocumentHost, public ImageOpener {
public:
    bool askYesNo(const QString& question, bool defaultYes) override
    {
        questions.append(question);
        return answers.isEmpty() ? defaultYes : answers.takeFirst();
    }
    void tellUser(const QString& message) override { told.append(message); }
    QString chooseImageFile() override
    {
        ++choosings;
        return chosenImage;
    }
    // As the window does: the image opens, then the work on it starts.
    void openImage(const QString& path)
    {
        openImageFile(*session, path);
        document->imageOpened(path);
        document->startWork();
    }
    // Measurements put back start the work themselves.
    bool openForRestoring(const QString& path) override
    {
        openImageFile(*session, path);
        document->imageOpened(path);
        return true;
    }
    void showMeasurements() override
    {
        shownScaleBarText = session->scaleBarText;
        shownUnitInCaption = session->unitInCaption();
    }
    void redraw() override
    {
        ++redraws;
        if (redrawFails)
            throw ConversionError(QStringLiteral("Zelle nicht lesbar"));
        document->keepForRecovery();
    }
    void reportingFailures(const std::function<void()>& step) override
    {
        try {
            step();
        } catch (const Error& error) {
            told.append(error.message());
        }
    }
    bool calibrating() const override { return calibratingNow; }
    void undoChanged() override { ++undoChanges; }
    void savedChanged() override { ++savedChanges; }

    Session* session = nullptr;
    Document* document = nullptr;
    QList<bool> answers;
    QStringList questions;
    QStringList told;
    QString chosenImage;
    int choosings = 0;
    int redraws = 0;
    bool redrawFails = false;
    bool calibratingNow = false;
    int undoChanges = 0;
    int savedChanges = 0;
    QString shownScaleBarText;
    bool shownUnitInCaption = false;
};

class DocumentTest : public ::testing::Test {
protected:
    DocumentTest()
    {
        QDir(work.path()).mkpath("program");
        QDir(work.path()).mkpath("bilder");
        session = std::make_unique<Session>(work.filePath("program"), kComma);
        window.session = session.get();
        document = std::make_unique<Document>(*session, window, recoveryDirectory());
        window.document = document.get();
        document->setImageOpener(&window);
        // Every change is written at once: the second between writes is the
        // recovery file's own rule.
        document->recovery().setClock([] { return qint64(RecoveryFile::kMinimumIntervalMs); });
        EXPECT_TRUE(QFile::copy(testImage("real/cell.png"), image));
    }

    static QString testImage(const QString& name)
    {
        return QStringLiteral(MENSORIX_TESTDATA_DIR "/") + name;
    }
    QString recoveryDirectory() const { return work.filePath("Wiederherstellung"); }

    // Points are kept only beside a reference width: the picture's, once one is open.
    void setRows(const QList<Row>& rows)
    {
        if (session->ensureReferenceWidth() == 0)
            session->setReferenceWidth(500);
        session->table.setRows(int(rows.size()) + 1);
        for (int row = 0; row < rows.size(); ++row) {
            for (int column = 0; column < MeasurementTable::ColumnCount; ++column)
                session->table.setCell(column, row + 1, rows[row][column]);
        }
    }

    // Measures as the tools and the window do: a change, its redraw, its step.
    void measure(const QList<Row>& rows, const QString& tool = kindSeparateSegment)
    {
        setRows(rows);
        window.redraw();
        document->recordMeasuring(tool);
    }

    QTemporaryDir work;
    const QString image = work.filePath("bilder/cell.png");
    FakeWindow window;
    std::unique_ptr<Session> session;
    std::unique_ptr<Document> document;
};
