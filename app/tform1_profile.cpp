// The main window's line profile panel and its files.
#include "app/handlerguard.h"
#include "app/profilepanel.h"
#include "app/tform1.h"
#include "app/tform1texts.h"
#include "files/textfile.h"
#include "model/errors.h"
#include "output/profiletext.h"

#include <QBuffer>
#include <QMenu>
#include <QMenuBar>

using namespace mensorix;

void TForm1::buildProfile()
{
    // Hidden until asked for, so that the window looks as it always did.
    profil = new ProfilePanel(this);
    addDockWidget(Qt::RightDockWidgetArea, profil);
    profil->hide();
    Linienprofil1 = new QAction(tr("Linien&profil"), this);
    Linienprofil1->setObjectName(QStringLiteral("Linienprofil1"));
    // ImageJ's key for its profile plot.
    Linienprofil1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    QMenu* file = menuBar()->findChild<QMenu*>(QStringLiteral("Datei1"));
    QAction* statistics = file->findChild<QAction*>(QStringLiteral("Statistikanzeigen1"));
    const QList<QAction*> actions = file->actions();
    file->insertAction(actions.value(actions.indexOf(statistics) + 1), Linienprofil1);
    // The window's own key, wherever the focus is.
    addAction(Linienprofil1);
    connect(Linienprofil1, &QAction::triggered, this, &TForm1::Linienprofil1Click);
    connect(profil, &ProfilePanel::csvRequested, this,
        [this] { guarded(this, [this] { saveProfile(false); }); });
    connect(profil, &ProfilePanel::pngRequested, this,
        [this] { guarded(this, [this] { saveProfile(true); }); });
}

void TForm1::Linienprofil1Click()
{
    guarded(this, [this] {
        std::optional<MeasurementProfile> profile;
        try {
            profile = m_lineProfiles.start(*m_session, m_toolbox->selection().selectedRow());
        } catch (const ConversionError&) {
            // A cell that is no number: the redraw says so; the panel shows no line.
        }
        profil->showProfile(std::move(profile), m_session->numbers);
        profil->show();
        profil->raise();
    });
}

void TForm1::updateProfile()
{
    if (!profil)
        return;
    if (!profil->isVisible()) {
        m_lineProfiles.releaseSamples();
        return;
    }
    try {
        profil->showProfile(m_lineProfiles.follow(*m_session, m_toolbox->selection().selectedRow()),
            m_session->numbers);
    } catch (const ConversionError&) {
        // A cell that is no number: the redraw says so; the panel keeps its line.
    }
}

void TForm1::saveProfile(bool picture)
{
    if (!profil->profile())
        return;
    const QString suffix = picture ? QStringLiteral(".png") : QStringLiteral(".csv");
    const QStringList filters
        = picture ? QStringList { tr("PNG-Bilder (*.png)") } : csvFileFilters();
    const QString chosen = askSaveFileName(
        SaveDialog::Purpose::Profile, filters, 0, profileFileBaseName(imageBaseName()) + suffix);
    if (chosen.isEmpty())
        return;
    const QString path = withFileSuffix(chosen, suffix);
    if (!SaveDialog::mayReplace(this, chosen, path))
        return;
    QByteArray bytes = profil->csv();
    if (picture) {
        bytes.clear();
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        profil->picture().save(&buffer, "PNG");
    }
    writeFileBytes(path, bytes);
}
