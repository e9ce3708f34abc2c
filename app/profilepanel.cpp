#include "app/profilepanel.h"

#include "app/plotview.h"
#include "output/profiletext.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace mensorix;

ProfilePanel::ProfilePanel(QWidget* parent)
    : QDockWidget(tr("Linienprofil"), parent)
{
    setObjectName(QStringLiteral("profil"));
    auto* content = new QWidget(this);
    auto* layout = new QVBoxLayout(content);
    m_name = new QLabel(content);
    m_name->setObjectName(QStringLiteral("profilname"));
    m_plot = new PlotView(content);
    m_plot->setObjectName(QStringLiteral("profilplot"));
    m_copy = new QPushButton(tr("In Zwischenablage kopieren"), content);
    m_copy->setObjectName(QStringLiteral("profilkopieren"));
    m_csv = new QPushButton(tr("Als CSV speichern ..."), content);
    m_csv->setObjectName(QStringLiteral("profilcsv"));
    m_png = new QPushButton(tr("Als PNG speichern ..."), content);
    m_png->setObjectName(QStringLiteral("profilpng"));
    auto* buttons = new QHBoxLayout();
    for (QPushButton* button : { m_copy, m_csv, m_png })
        buttons->addWidget(button);
    layout->addWidget(m_name);
    layout->addWidget(m_plot, 1);
    layout->addLayout(buttons);
    setWidget(content);
    connect(m_copy, &QPushButton::clicked, this,
        [this] { QGuiApplication::clipboard()->setText(clipboardText()); });
    connect(m_csv, &QPushButton::clicked, this, &ProfilePanel::csvRequested);
    connect(m_png, &QPushButton::clicked, this, &ProfilePanel::pngRequested);
    showProfile(std::nullopt, m_numbers);
}

void ProfilePanel::showProfile(
    std::optional<MeasurementProfile> profile, const NumberTexts& numbers)
{
    m_profile = std::move(profile);
    m_numbers = numbers;
    const bool shown = m_profile && !m_profile->profile.values.empty();
    for (QPushButton* button : { m_copy, m_csv, m_png })
        button->setEnabled(shown);
    if (!m_profile) {
        m_name->setText(tr("Keine Strecke: Wählen Sie eine Strecke aus oder messen Sie eine."));
        m_plot->setAxisTitles(QString(), QString());
        m_plot->clear();
        return;
    }
    const LineProfile& line = m_profile->profile;
    m_name->setText(m_profile->name);
    m_plot->setAxisTitles(tr("Abstand (%1)").arg(line.unit), tr("Grauwert"));
    m_plot->showLine(line.distances, line.values);
}

QString ProfilePanel::clipboardText() const
{
    return m_profile ? profileClipboardText(m_profile->profile, m_numbers) : QString();
}

QByteArray ProfilePanel::csv() const
{
    return m_profile ? profileCsv(m_profile->profile, m_numbers) : QByteArray();
}

QImage ProfilePanel::picture()
{
    return m_plot->picture();
}
