#include "app/quickstart.h"

#include <QCoreApplication>
#include <QDialog>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace mensorix {

namespace {

QString translated(const char* text)
{
    return QCoreApplication::translate("QuickStart", text);
}

const char* const kSteps[] = {
    QT_TRANSLATE_NOOP("QuickStart",
        "<b>Öffnen</b> Sie ein Bild: „Datei“ › „Oeffnen“ (Strg+O), eine Datei auf das Fenster "
        "ziehen oder <code>mensorix bild.jpg</code> starten."),
    QT_TRANSLATE_NOOP("QuickStart",
        "<b>Kalibrieren</b>: Auf einem neuen Bild markieren die ersten zwei Klicks die "
        "Referenz, zum Beispiel den Maßstabsbalken, den das Mikroskop ins Bild geschrieben hat. "
        "Der Dialog „Längenangabe und Einheit“ fragt nach ihrer wirklichen Länge und Einheit; "
        "mit einem Namen dazu wird die Kalibrierung als Maßstab gespeichert. Bilder derselben "
        "Vergrößerung brauchen dann nur einen Klick auf diesen Namen in der Liste „Maßstäbe“; "
        "der Eintrag „Messung durchführen ...“ misst eine neue Referenz."),
    QT_TRANSLATE_NOOP("QuickStart",
        "<b>Messen</b> Sie mit den Werkzeugen der Werkzeugleiste: Eine separate Strecke "
        "braucht zwei Klicks; zusammenhängende Strecken und eckige Flächen einen Klick je Punkt, "
        "sie enden mit einem Doppelklick (ein Klick auf den ersten Punkt schließt ein Vieleck); "
        "eine runde Fläche wird mit gedrückter Taste gezeichnet; ein Winkel braucht drei Klicks, "
        "zwei Linien, die sich treffen. Jeder Wert erscheint auf dem Bild und in der Tabelle auf "
        "der Registerkarte „Messwerte“. Eine Länge in „Maßstabsbalken“ setzt einen "
        "Maßstabsbalken von so vielen Einheiten ins Bild; die Gruppe „Maßstabsbalken“ auf der "
        "Registerkarte „Einstellungen“ legt seine Größe, Farbe, Hinterlegung, Ecke und den Platz "
        "seiner Beschriftung fest."),
    QT_TRANSLATE_NOOP("QuickStart",
        "<b>Speichern</b>: „Datei“ › „Messungen speichern ...“ (Strg+Umschalt+S) bewahrt die "
        "Messungen und die Kalibrierung in einer <code>.mxm</code>-Datei auf, die „Messungen "
        "öffnen ...“ wieder auf ihrem Bild öffnet. „Speichern“ (Strg+S) speichert das Messbild "
        "als BMP, JPEG oder TIFF."),
    QT_TRANSLATE_NOOP("QuickStart",
        "<b>Exportieren</b>: „Datei“ › „Messwerte exportieren (CSV) ...“ schreibt die Werte "
        "mit ihren Einheiten für eine Tabellenkalkulation; Strg+C kopiert die Tabelle als Text "
        "mit Tabulatoren; der Knopf „Längen-Breiten-Quotient errechnen und speichern (txt)“ der "
        "Werkzeugleiste paart aufeinanderfolgende Strecken als Länge und Breite und schreibt "
        "ihre Quotienten."),
    QT_TRANSLATE_NOOP("QuickStart",
        "<b>Zählen und einteilen</b>: „Neue Klasse“ unter „Klassen“ legt eine Klasse mit "
        "eigener Farbe an; jede neue Messung bekommt die gewählte Klasse. Das Werkzeug „Objekte "
        "zählen“ (C) setzt mit jedem Klick einen nummerierten Zählpunkt, auch ohne Kalibrierung; "
        "die Statusleiste und die Statistik zeigen die Anzahl je Klasse."),
};

struct KeyRow {
    const char* keys;
    const char* action;
};

const KeyRow kKeys[] = {
    { QT_TRANSLATE_NOOP("QuickStart", "Strg+O"),
        QT_TRANSLATE_NOOP("QuickStart", "ein Bild öffnen") },
    { QT_TRANSLATE_NOOP("QuickStart", "Strg+S"),
        QT_TRANSLATE_NOOP("QuickStart", "das Messbild speichern") },
    { QT_TRANSLATE_NOOP("QuickStart", "Strg+Umschalt+S"),
        QT_TRANSLATE_NOOP("QuickStart", "die Messungen speichern") },
    { QT_TRANSLATE_NOOP("QuickStart", "Strg+Z"),
        QT_TRANSLATE_NOOP("QuickStart", "die letzte Änderung der Messungen rückgängig machen") },
    { QT_TRANSLATE_NOOP("QuickStart", "Strg+Y, Strg+Umschalt+Z"),
        QT_TRANSLATE_NOOP("QuickStart", "wiederholen") },
    { QT_TRANSLATE_NOOP("QuickStart", "Strg+C"),
        QT_TRANSLATE_NOOP("QuickStart",
            "die Tabelle in die Zwischenablage kopieren (auf dem Messbild und in der Tabelle)") },
    { QT_TRANSLATE_NOOP("QuickStart", "Entf"),
        QT_TRANSLATE_NOOP("QuickStart", "die markierte Messung löschen") },
    { QT_TRANSLATE_NOOP("QuickStart", "Strg+0"), QT_TRANSLATE_NOOP("QuickStart", "Ansicht 100 %") },
    { QT_TRANSLATE_NOOP("QuickStart", "Strg+9"),
        QT_TRANSLATE_NOOP("QuickStart", "das Bild in die Seite einpassen") },
    { QT_TRANSLATE_NOOP("QuickStart", "Strg+Q"), QT_TRANSLATE_NOOP("QuickStart", "beenden") },
    { QT_TRANSLATE_NOOP("QuickStart", "Esc"),
        QT_TRANSLATE_NOOP("QuickStart", "die begonnene Messung aufgeben") },
    { QT_TRANSLATE_NOOP("QuickStart", "Umschalt (beim Zeichnen einer Strecke)"),
        QT_TRANSLATE_NOOP("QuickStart", "die Strecke waagerecht oder senkrecht halten") },
    { QT_TRANSLATE_NOOP("QuickStart", "Strg+Mausrad"),
        QT_TRANSLATE_NOOP("QuickStart", "um den Zeiger herum vergrößern oder verkleinern") },
    { QT_TRANSLATE_NOOP("QuickStart", "V"),
        QT_TRANSLATE_NOOP(
            "QuickStart", "das Auswahlwerkzeug „Messungen auswählen und verschieben“") },
    { QT_TRANSLATE_NOOP("QuickStart", "C"),
        QT_TRANSLATE_NOOP("QuickStart",
            "das Zählwerkzeug „Objekte zählen“: jeder Klick ein Zählpunkt, Umschalt+Klick auf "
            "einen Zählpunkt entfernt ihn") },
    { QT_TRANSLATE_NOOP("QuickStart", "1 bis 9 (auf dem Bild)"),
        QT_TRANSLATE_NOOP("QuickStart",
            "die Klasse der nächsten Messungen wählen: 1 „Ohne Klasse“, 2 bis 9 die ersten "
            "Klassen der Liste „Klassen“") },
    { QT_TRANSLATE_NOOP("QuickStart", "Pfeiltasten, Umschalt+Pfeiltasten (Auswahlwerkzeug)"),
        QT_TRANSLATE_NOOP(
            "QuickStart", "die ausgewählte Messung um 1 oder 10 Tabellenpixel verschieben") },
    { QT_TRANSLATE_NOOP("QuickStart", "Alt+Buchstabe"),
        QT_TRANSLATE_NOOP(
            "QuickStart", "ein Menü oder einen Eintrag wählen (der unterstrichene Buchstabe)") },
    { QT_TRANSLATE_NOOP("QuickStart", "F1"),
        QT_TRANSLATE_NOOP("QuickStart", "diese Kurzanleitung") },
};

} // namespace

QString quickStartText()
{
    QString html = QStringLiteral("<h3>%1</h3><ol>")
                       .arg(QCoreApplication::translate("QuickStart", "Kurzanleitung"));
    for (const char* step : kSteps)
        html += QStringLiteral("<li>%1</li>").arg(translated(step));
    html += QStringLiteral("</ol><h3>%1</h3><table cellspacing=\"0\" cellpadding=\"3\">")
                .arg(QCoreApplication::translate("QuickStart", "Tasten und Maus"));
    for (const KeyRow& row : kKeys) {
        html += QStringLiteral("<tr><td><b>%1</b></td><td>%2</td></tr>")
                    .arg(translated(row.keys), translated(row.action));
    }
    html += QStringLiteral("</table><p>%1</p>")
                .arg(QCoreApplication::translate("QuickStart",
                    "Mit dem Auswahlwerkzeug wählt ein Klick die Messung unter dem "
                    "Zeiger: Ihre Punkte bekommen quadratische Griffe. Ziehen Sie "
                    "einen Griff, um diesen Punkt zu verschieben, oder einen anderen "
                    "Teil der Messung, um sie ganz zu verschieben; Entf entfernt sie, "
                    "Esc während des Ziehens setzt sie zurück."));
    return html;
}

void showQuickStart(QWidget* mainWindow)
{
    const QString name = QStringLiteral("kurzanleitung");
    auto* window = mainWindow->findChild<QDialog*>(name, Qt::FindDirectChildrenOnly);
    if (!window) {
        window = new QDialog(mainWindow);
        window->setObjectName(name);
        window->setWindowTitle(QCoreApplication::translate("QuickStart", "Kurzanleitung"));
        auto* layout = new QVBoxLayout(window);
        auto* text = new QTextBrowser(window);
        text->setObjectName(QStringLiteral("kurzanleitungtext"));
        text->setOpenLinks(false);
        text->setHtml(quickStartText());
        layout->addWidget(text);
        window->resize(640, 620);
    }
    window->show();
    window->raise();
    window->activateWindow();
}

QString aboutText()
{
    return QCoreApplication::translate(
        "QuickStart", "Talbreks Mensorix %1\n\nMessen auf Fotografien und Mikroskopbildern.")
        .arg(QStringLiteral(MENSORIX_VERSION));
}

} // namespace mensorix
