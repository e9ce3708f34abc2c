<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>Arithmetic</name>
    <message>
        <source>Ungültige Gleitkommaoperation</source>
        <translation>Invalid floating-point operation</translation>
    </message>
    <message>
        <source>Gleitkommaüberlauf</source>
        <translation>Floating-point overflow</translation>
    </message>
    <message>
        <source>Division durch Null</source>
        <translation>Division by zero</translation>
    </message>
    <message>
        <source>&apos;%1&apos; ist kein gültiger Integerwert</source>
        <translation>&apos;%1&apos; is not a valid integer</translation>
    </message>
    <message>
        <source>&apos;%1&apos; ist kein gültiger Gleitkommawert</source>
        <translation>&apos;%1&apos; is not a valid floating-point number</translation>
    </message>
</context>
<context>
    <name>Batch</name>
    <message>
        <source>--name braucht einen Dateinamen, zum Beispiel &apos;{stem}_Massstab.{ext}&apos;.</source>
        <translation>--name needs a file name, for example &apos;{stem}_scale.{ext}&apos;.</translation>
    </message>
    <message>
        <source>--name &quot;%1&quot; nennt einen Ordner; der Ordner der Ergebnisse ist der von --output.</source>
        <translation>--name &quot;%1&quot; names a folder; the results go into the folder of --output.</translation>
    </message>
    <message>
        <source>--name &quot;%1&quot; kennt nur die Platzhalter {stem}, {ext} und {n}.</source>
        <translation>--name &quot;%1&quot;: the only placeholders are {stem}, {ext} and {n}.</translation>
    </message>
    <message>
        <source>Der Maßstab &quot;%1&quot; ist nicht gespeichert.</source>
        <translation>There is no stored scale &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Die Balkenlänge &quot;%1&quot; ist keine Zahl größer als 0.</source>
        <translation>The scale bar length &quot;%1&quot; is not a number greater than 0.</translation>
    </message>
    <message>
        <source>--name &quot;%1&quot; gibt für &quot;%2&quot; keinen Dateinamen.</source>
        <translation>--name &quot;%1&quot; gives no file name for &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>Die Ergebnisse von &quot;%1&quot; und &quot;%2&quot; hießen beide &quot;%3&quot;; {stem} oder {n} in --name unterscheidet sie.</source>
        <translation>The results of &quot;%1&quot; and &quot;%2&quot; would both be named &quot;%3&quot;; {stem} or {n} in --name tells them apart.</translation>
    </message>
    <message>
        <source>Der Ausgabeordner &quot;%1&quot; kann nicht angelegt werden.</source>
        <translation>The output folder &quot;%1&quot; cannot be created.</translation>
    </message>
    <message>
        <source>Das Ergebnis &quot;%1&quot; gibt es schon%2; nichts wird geschrieben. --overwrite ersetzt vorhandene Dateien.</source>
        <translation>The result &quot;%1&quot; already exists%2; nothing is written. --overwrite replaces existing files.</translation>
    </message>
    <message>
        <source> (und %1 weitere Ergebnisse)</source>
        <translation> (and %1 more results)</translation>
    </message>
    <message>
        <source>Die Bilddatei gibt keine Pixelgröße an, der das Programm trauen kann; sie bleibt ohne Maßstabsbalken.</source>
        <translation>The image file gives no pixel size the program can trust; it gets no scale bar.</translation>
    </message>
    <message>
        <source>Ein früheres Ergebnis wird ersetzt</source>
        <translation>One earlier result is replaced</translation>
    </message>
    <message>
        <source>%1 frühere Ergebnisse werden ersetzt</source>
        <translation>%1 earlier results are replaced</translation>
    </message>
    <message>
        <source>, wie ohne --name immer; mit --name bleiben vorhandene Dateien stehen, wenn --overwrite fehlt.</source>
        <translation>, as always without --name; with --name, existing files are kept unless --overwrite is given.</translation>
    </message>
    <message>
        <source>Das Ergebnis &quot;%1&quot; würde die Eingabedatei überschreiben; es wird nicht geschrieben.</source>
        <translation>The result &quot;%1&quot; would overwrite the input file; it is not written.</translation>
    </message>
    <message>
        <source> Der Maßstab wird auf die Bildbreite gestreckt; --per-pixel übernimmt die Größe pro Pixel, --stretch streckt ohne diesen Hinweis.</source>
        <translation> The scale is stretched to the image width; --per-pixel keeps the size per pixel, --stretch stretches without this notice.</translation>
    </message>
    <message>
        <source>Zu wenig Arbeitsspeicher.</source>
        <translation>Not enough memory.</translation>
    </message>
    <message>
        <source>Die Datei des Maßstabsbalkens &quot;%1&quot; gibt es nicht.</source>
        <translation>The scale bar file &quot;%1&quot; does not exist.</translation>
    </message>
    <message>
        <source>Bild %1 von %2</source>
        <translation>Image %1 of %2</translation>
    </message>
    <message>
        <source>Im Bild ist kein Maßstabsbalken zu finden.</source>
        <translation>The picture shows no scale bar.</translation>
    </message>
    <message>
        <source>--name &quot;%1&quot; beginnt mit &quot;:&quot;; so beginnen die eingebauten Dateien des Programms, nicht die Ergebnisse.</source>
        <translation>--name &quot;%1&quot; starts with &quot;:&quot;; that is how the program&apos;s built-in files start, not results.</translation>
    </message>
    <message>
        <source>Der Name &quot;%1&quot; führt aus dem Ausgabeordner &quot;%2&quot; hinaus.</source>
        <translation>The name &quot;%1&quot; leads out of the output folder &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>Der Name &quot;%1&quot; nennt ein Gerät.</source>
        <translation>The name &quot;%1&quot; names a device.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; ist keine gewöhnliche Datei (ein Gerät, eine benannte Pipe oder ein Ordner); das Ergebnis wird nicht dorthin geschrieben.</source>
        <translation>&quot;%1&quot; is not a regular file (a device, a named pipe or a folder); the result is not written there.</translation>
    </message>
    <message>
        <source>--name &quot;%1&quot; für &quot;%2&quot;: %3</source>
        <translation>--name &quot;%1&quot; for &quot;%2&quot;: %3</translation>
    </message>
    <message>
        <source>Der Name &quot;%1&quot; beginnt mit &quot;:&quot; und stünde für eine eingebaute Datei des Programms; er wird nicht geschrieben.</source>
        <translation>The name &quot;%1&quot; starts with &quot;:&quot; and would stand for a built-in file of the program; it is not written.</translation>
    </message>
    <message>
        <source>Im Bild ist kein Maßstabsbalken mit lesbarer Beschriftung zu finden; es bleibt ohne Maßstabsbalken.</source>
        <translation>The picture shows no scale bar with a readable label; it stays without a scale bar.</translation>
    </message>
    <message>
        <source>Gezählt werden Messungen (.mxm), ImageJ-ROI-Sets (.zip, .roi) und GeoJSON (.geojson, .json).</source>
        <translation>What can be counted are measurements (.mxm), ImageJ ROI sets (.zip, .roi) and GeoJSON (.geojson, .json).</translation>
    </message>
</context>
<context>
    <name>Calibration</name>
    <message>
        <source>Bitte geben Sie als Länge eine positive Zahl ein (&apos;%1&apos; ist keine).</source>
        <translation>Please enter a positive number as the length (&apos;%1&apos; is not one).</translation>
    </message>
    <message>
        <source>Die Referenzstrecke ist 0 Pixel lang und kann nicht kalibriert werden. Schließen Sie diesen Dialog und messen Sie die Referenz neu.</source>
        <translation>The reference line is 0 pixels long and cannot be used to set the scale. Close this dialog and measure the reference again.</translation>
    </message>
    <message>
        <source>Kalibrierung aus der Bilddatei: %1 %2/Pixel</source>
        <translation>Calibration from the image file: %1 %2/pixel</translation>
    </message>
    <message>
        <source>Die Kalibrierung der Bilddatei &quot;%1&quot; wird nicht übernommen: %2 Das Bild wird ohne Kalibrierung geöffnet.</source>
        <translation>The calibration of the image file &quot;%1&quot; is not used: %2 The image opens without calibration.</translation>
    </message>
    <message>
        <source>Das Bild ist %1 Pixel breit, der Maßstab „%2“ wurde an einem %3 Pixel breiten Bild gemessen.</source>
        <translation>The image is %1 pixels wide; the scale “%2” was measured on an image %3 pixels wide.</translation>
    </message>
    <message>
        <source>Pro Pixel übernehmen (%1 %2/Pixel)</source>
        <translation>Keep the size per pixel (%1 %2/pixel)</translation>
    </message>
    <message>
        <source>Auf die Bildbreite strecken (%1 %2/Pixel)</source>
        <translation>Stretch to the image width (%1 %2/pixel)</translation>
    </message>
    <message>
        <source>Maßstab „%1“: %2 %3/Pixel</source>
        <translation>Scale “%1”: %2 %3/pixel</translation>
    </message>
    <message>
        <source> (über die Bildbreite; an welcher Bildbreite gemessen wurde, ist nicht bekannt)</source>
        <translation> (over the image width; the image width it was measured at is not known)</translation>
    </message>
    <message>
        <source>Nicht kalibrieren</source>
        <translation>Leave uncalibrated</translation>
    </message>
</context>
<context>
    <name>ClassEditing</name>
    <message>
        <source>Neue Klasse</source>
        <translation>New class</translation>
    </message>
    <message>
        <source>Klasse umbenennen</source>
        <translation>Rename class</translation>
    </message>
    <message>
        <source>Farbe der Klasse</source>
        <translation>Class colour</translation>
    </message>
    <message>
        <source>Klasse löschen</source>
        <translation>Delete class</translation>
    </message>
    <message>
        <source>Klasse ändern</source>
        <translation>Change class</translation>
    </message>
</context>
<context>
    <name>ClassFile</name>
    <message>
        <source>keine Farbe #rrggbb am Anfang</source>
        <translation>no colour #rrggbb at its start</translation>
    </message>
    <message>
        <source>Zeile %1: %2</source>
        <translation>Line %1: %2</translation>
    </message>
    <message>
        <source>Die Klassendatei &quot;%1&quot; konnte nicht vollständig gelesen werden; diese Zeilen werden übergangen:
%2</source>
        <translation>The class file &quot;%1&quot; could not be read completely; these lines are passed over:
%2</translation>
    </message>
</context>
<context>
    <name>ClassList</name>
    <message>
        <source>Bitte geben Sie einen Namen ein.</source>
        <translation>Please enter a name.</translation>
    </message>
    <message>
        <source>Der Name einer Klasse passt in eine Zeile.</source>
        <translation>The name of a class fits on one line.</translation>
    </message>
    <message>
        <source>Der Name einer Klasse hat höchstens %1 Zeichen.</source>
        <translation>The name of a class has at most %1 characters.</translation>
    </message>
    <message>
        <source>Ohne Klasse</source>
        <translation>No class</translation>
    </message>
    <message>
        <source>&quot;%1&quot; ist die Klasse der Messungen ohne Klasse.</source>
        <translation>&quot;%1&quot; is the class of the measurements without a class.</translation>
    </message>
    <message>
        <source>Die Klasse &quot;%1&quot; gibt es schon.</source>
        <translation>The class &quot;%1&quot; exists already.</translation>
    </message>
    <message>
        <source>Bitte wählen Sie eine Klasse außer „Ohne Klasse“.</source>
        <translation>Please choose a class other than “No class”.</translation>
    </message>
    <message>
        <source>Klasse „%1“: %2</source>
        <translation>Class “%1”: %2</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Sprache der Oberfläche: de oder en (sonst die Sprache des Systems).</source>
        <translation>Language of the interface: de or en (otherwise the language of the system).</translation>
    </message>
    <message>
        <source>--language kennt de und en, nicht &quot;%1&quot;.</source>
        <translation>--language accepts de and en, not &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Messen auf Fotos und Mikroskopbildern.
Mit --batch: Maßstabsbalken in viele Bilder einfügen, ohne Fenster.</source>
        <translation>Measuring on photographs and micrographs.
With --batch: add scale bars to many images, without a window.</translation>
    </message>
    <message>
        <source>Maßstabsbalken in die DATEIEN einfügen, ohne Fenster.</source>
        <translation>Add a scale bar to the FILES, without a window.</translation>
    </message>
    <message>
        <source>Name des gespeicherten Maßstabs.</source>
        <translation>Name of the stored scale.</translation>
    </message>
    <message>
        <source>Statt --scale: die Pixelgröße, die jede Bilddatei selbst angibt (TIFF).</source>
        <translation>Instead of --scale: the pixel size each image file gives itself (TIFF).</translation>
    </message>
    <message>
        <source>Länge des Maßstabsbalkens in der Einheit des Maßstabs.</source>
        <translation>Length of the scale bar in the unit of the scale.</translation>
    </message>
    <message>
        <source>LÄNGE</source>
        <translation>LENGTH</translation>
    </message>
    <message>
        <source>Ordner für die Ergebnisse, angelegt, wenn er fehlt (sonst der Ordner der Einstellungen).</source>
        <translation>Folder for the results, created if missing (otherwise the folder of the settings).</translation>
    </message>
    <message>
        <source>ORDNER</source>
        <translation>FOLDER</translation>
    </message>
    <message>
        <source>Ein Maßstab, der an einem Bild anderer Breite gemessen wurde, gilt mit derselben Größe pro Pixel (für Ausschnitte und Bilder derselben Kamera).</source>
        <translation>A scale measured on an image of another width keeps its size per pixel (for crops and images from the same camera).</translation>
    </message>
    <message>
        <source>Ein Maßstab, der an einem Bild anderer Breite gemessen wurde, wird auf die Bildbreite gestreckt.</source>
        <translation>A scale measured on an image of another width is stretched to the image width.</translation>
    </message>
    <message>
        <source>Namen der Ergebnisse nach den Bildern, mit {stem} (Name des Bildes ohne Endung), {ext} (Endung des Formats) und {n} (Nummer ab 0), zum Beispiel &apos;{stem}_Massstab.{ext}&apos;. Ohne --name: tmp0.bmp, tmp1.bmp, ..., die frühere Ergebnisse ersetzen; mit --name bleibt eine vorhandene Datei stehen und nichts wird geschrieben.</source>
        <translation>Names of the results after the images, with {stem} (image name without extension), {ext} (extension of the format) and {n} (number from 0), for example &apos;{stem}_scale.{ext}&apos;. Without --name: tmp0.bmp, tmp1.bmp, ..., which replace earlier results; with --name an existing file is kept and nothing is written.</translation>
    </message>
    <message>
        <source>MUSTER</source>
        <translation>PATTERN</translation>
    </message>
    <message>
        <source>Format der Ergebnisse: bmp (Vorgabe), jpg, png oder tif.</source>
        <translation>Format of the results: bmp (default), jpg, png or tif.</translation>
    </message>
    <message>
        <source>JPEG-Qualität 1 bis 100 (Vorgabe 90), nur mit --format jpg.</source>
        <translation>JPEG quality 1 to 100 (default 90), only with --format jpg.</translation>
    </message>
    <message>
        <source>Mit --name vorhandene Dateien der Ergebnisse ersetzen.</source>
        <translation>With --name, replace existing result files.</translation>
    </message>
    <message>
        <source>Aussehen des Maßstabsbalkens aus dieser Datei (sonst aus der Datei Massstabsbalken.txt bei den Einstellungen, die das Fenster schreibt).</source>
        <translation>Scale bar style from this file (otherwise from the file Massstabsbalken.txt beside the settings, which the window writes).</translation>
    </message>
    <message>
        <source>DATEI</source>
        <translation>FILE</translation>
    </message>
    <message>
        <source>BILD</source>
        <translation>IMAGE</translation>
    </message>
    <message>
        <source>Bild, das nach dem Start geöffnet wird; mit --batch die Bilddateien.</source>
        <translation>Image to open after the start; with --batch, the image files.</translation>
    </message>
    <message>
        <source>[BILD | DATEIEN...]</source>
        <translation>[IMAGE | FILES...]</translation>
    </message>
    <message>
        <source>--name braucht ein Muster, zum Beispiel &apos;{stem}_Massstab.{ext}&apos;.</source>
        <translation>--name needs a pattern, for example &apos;{stem}_scale.{ext}&apos;.</translation>
    </message>
    <message>
        <source>--format kennt bmp, jpg, png und tif, nicht &quot;%1&quot;.</source>
        <translation>--format accepts bmp, jpg, png and tif, not &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>--quality braucht eine ganze Zahl von 1 bis 100.</source>
        <translation>--quality needs a whole number from 1 to 100.</translation>
    </message>
    <message>
        <source>--quality gilt nur mit --format jpg.</source>
        <translation>--quality applies only with --format jpg.</translation>
    </message>
    <message>
        <source>--bar-style braucht eine Datei.</source>
        <translation>--bar-style needs a file.</translation>
    </message>
    <message>
        <source>--per-pixel und --stretch schließen einander aus.
</source>
        <translation>--per-pixel and --stretch exclude each other.
</translation>
    </message>
    <message>
        <source>--scale und --scale-from-file schließen einander aus.
</source>
        <translation>--scale and --scale-from-file exclude each other.
</translation>
    </message>
    <message>
        <source>--batch braucht --scale NAME (oder --scale-from-file), --bar LÄNGE und mindestens eine Bilddatei.
</source>
        <translation>--batch needs --scale NAME (or --scale-from-file), --bar LENGTH and at least one image file.
</translation>
    </message>
    <message>
        <source>Ohne --batch wird höchstens ein Bild geöffnet; --scale, --scale-from-file, --bar, --output, --per-pixel, --stretch und die Optionen der Ergebnisse gelten nur mit --batch.
</source>
        <translation>Without --batch at most one image is opened; --scale, --scale-from-file, --bar, --output, --per-pixel, --stretch and the options of the results apply only with --batch.
</translation>
    </message>
    <message>
        <source>Statt --scale: der Maßstabsbalken, der in jedes Bild eingebrannt ist, mit seiner Beschriftung.</source>
        <translation>Instead of --scale: the scale bar burnt into each picture, with its label.</translation>
    </message>
    <message>
        <source>Den eingebrannten Maßstabsbalken der DATEIEN suchen und je Datei eine Zeile ausgeben: Datei, x1, y1, x2, y2, Wert, Einheit, Größe eines Pixels (durch Tabulatoren getrennt).</source>
        <translation>Find the burnt-in scale bar of the FILES and print a line per file: file, x1, y1, x2, y2, value, unit, size of a pixel (separated by tabs).</translation>
    </message>
    <message>
        <source>--find-scale-bar braucht mindestens eine Bilddatei und gilt ohne --batch.
</source>
        <translation>--find-scale-bar needs at least one picture file and works without --batch.
</translation>
    </message>
    <message>
        <source>%1 braucht einen Wert, &quot;%2&quot; ist aber selbst eine Option.</source>
        <translation>%1 needs a value, but &quot;%2&quot; is an option itself.</translation>
    </message>
    <message>
        <source>--scale-from-bar schließt --scale und --scale-from-file aus.</source>
        <translation>--scale-from-bar excludes --scale and --scale-from-file.</translation>
    </message>
    <message>
        <source>Die Zählpunkte und Messungen je Klasse der DATEIEN (.mxm, ROI-Set .zip oder .roi, .geojson) als CSV ausgeben, ohne Fenster.</source>
        <translation>Print the count points and measurements per class of the FILES (.mxm, ROI set .zip or .roi, .geojson) as CSV, without a window.</translation>
    </message>
    <message>
        <source>--count braucht mindestens eine Datei mit Messungen und gilt ohne --batch.
</source>
        <translation>--count needs at least one file of measurements and applies without --batch.
</translation>
    </message>
</context>
<context>
    <name>CountingTool</name>
    <message>
        <source>Zählpunkt entfernen</source>
        <translation>Remove count point</translation>
    </message>
</context>
<context>
    <name>Document</name>
    <message>
        <source>Das Bild „%1“ der Messungen wurde nicht gefunden. Bild auswählen?</source>
        <translation>The image “%1” of the measurements was not found. Choose the image?</translation>
    </message>
    <message>
        <source>Das Bild „%1“ ist nicht mehr das Bild, auf dem gemessen wurde. Die Messungen trotzdem auf diesem Bild öffnen?</source>
        <translation>The image “%1” is no longer the image that was measured. Open the measurements on this image anyway?</translation>
    </message>
    <message>
        <source>%1

Die Datei wurde nach „%2“ verschoben.</source>
        <translation>%1

The file was moved to “%2”.</translation>
    </message>
    <message>
        <source>1 Messung</source>
        <translation>1 measurement</translation>
    </message>
    <message>
        <source>%1 Messungen</source>
        <translation>%1 measurements</translation>
    </message>
    <message>
        <source>Die Sitzung mit %1 (%2, zuletzt %3) wurde nicht beendet. Wiederherstellen?</source>
        <translation>The session with %1 (%2, last changed %3) was not closed. Recover it?</translation>
    </message>
    <message>
        <source>Sie bleibt, wo sie ist, und wird nicht wieder gemeldet.</source>
        <translation>It stays where it is and will not be reported again.</translation>
    </message>
</context>
<context>
    <name>FileCalibration</name>
    <message>
        <source>%1 hat die unbekannte Einheit %2.</source>
        <translation>%1 has the unknown unit %2.</translation>
    </message>
    <message>
        <source>%1 ist %2, keine positive Zahl.</source>
        <translation>%1 is %2, not a positive number.</translation>
    </message>
    <message>
        <source>Die OME-XML-Angabe %1</source>
        <translation>The OME-XML attribute %1</translation>
    </message>
    <message>
        <source>Die OME-XML-Beschreibung ist unvollständig oder fehlerhaft (Zeile %1: %2).</source>
        <translation>The OME-XML description is incomplete or malformed (line %1: %2).</translation>
    </message>
    <message>
        <source>Die Angabe [Scan] %1 des Elektronenmikroskops ist %2, keine positive Zahl.</source>
        <translation>The electron microscope entry [Scan] %1 is %2, not a positive number.</translation>
    </message>
    <message>
        <source>Die Angabe AP_IMAGE_PIXEL_SIZE des Elektronenmikroskops</source>
        <translation>The electron microscope entry AP_IMAGE_PIXEL_SIZE</translation>
    </message>
    <message>
        <source>Die Auflösung der Datei ist ungültig (%1).</source>
        <translation>The resolution of the file is invalid (%1).</translation>
    </message>
    <message>
        <source>Die Auflösung der Datei ist %1 Pixel pro Einheit; ein Pixel hätte keine Größe.</source>
        <translation>The resolution of the file is %1 pixels per unit; a pixel would have no size.</translation>
    </message>
    <message>
        <source>Die ImageJ-Beschreibung nennt die unbekannte Einheit %1.</source>
        <translation>The ImageJ description names the unknown unit %1.</translation>
    </message>
    <message>
        <source>%1 ist %2 Bytes lang; mehr als 1 MB wird nicht gelesen.</source>
        <translation>%1 is %2 bytes long; no more than 1 MB is read.</translation>
    </message>
    <message>
        <source>Die Bildbeschreibung der Datei</source>
        <translation>The image description of the file</translation>
    </message>
    <message>
        <source>Die Angaben des Elektronenmikroskops</source>
        <translation>The electron microscope metadata</translation>
    </message>
    <message>
        <source>Die Datei gibt %1 %2 pro Pixel an; so groß oder klein ist kein Pixel.</source>
        <translation>The file gives %1 %2 per pixel; no pixel is that large or small.</translation>
    </message>
    <message>
        <source>Die Pixel sind laut Datei %1 %2 breit, aber %3 %2 hoch; das Programm misst mit einem Maßstab für beide Richtungen.</source>
        <translation>According to the file the pixels are %1 %2 wide but %3 %2 high; the program measures with one scale for both directions.</translation>
    </message>
</context>
<context>
    <name>HandlerGuard</name>
    <message>
        <source>Nicht genügend Arbeitsspeicher für diesen Vorgang.</source>
        <translation>Not enough memory for this operation.</translation>
    </message>
    <message>
        <source>Unerwarteter Fehler: %1</source>
        <translation>Unexpected error: %1</translation>
    </message>
    <message>
        <source>Unerwarteter Fehler.</source>
        <translation>Unexpected error.</translation>
    </message>
</context>
<context>
    <name>ImageFile</name>
    <message>
        <source>Ein Bildpunkt verweist auf die Farbe %1, die Farbpalette hat aber nur %2 Einträge.</source>
        <translation>A pixel refers to colour %1, but the palette has only %2 entries.</translation>
    </message>
    <message>
        <source>Die lauflängenkodierten Bilddaten reichen über den Bildrand hinaus.</source>
        <translation>The run-length encoded image data reach beyond the edge of the image.</translation>
    </message>
    <message>
        <source>Die Datei ist leer.</source>
        <translation>The file is empty.</translation>
    </message>
    <message>
        <source>Die Datei ist keine BMP-Datei.</source>
        <translation>The file is not a BMP file.</translation>
    </message>
    <message>
        <source>Die Datei ist unvollständig.</source>
        <translation>The file is incomplete.</translation>
    </message>
    <message>
        <source>Farbkanäle mit mehr als 8 Bit oder mit lückenhafter Bitmaske werden nicht unterstützt.</source>
        <translation>Colour channels of more than 8 bits or with a non-contiguous bit mask are not supported.</translation>
    </message>
    <message>
        <source>Die Farbpalette ist kürzer als angegeben; das wird nicht unterstützt.</source>
        <translation>The palette is shorter than stated; this is not supported.</translation>
    </message>
    <message>
        <source>Laut Dateikopf hat das Bild %1 Bytes Bilddaten, die Datei ist aber nur %2 Bytes groß.</source>
        <translation>According to its header the image has %1 bytes of image data, but the file is only %2 bytes long.</translation>
    </message>
    <message>
        <source>Die Datei ist unvollständig: Die Bilddaten brauchen %1 Bytes, die Datei hat nur %2.</source>
        <translation>The file is incomplete: the image data need %1 bytes, the file has only %2.</translation>
    </message>
    <message>
        <source>Die Bilddaten sind beschädigt oder in einer nicht unterstützten BMP-Form (%1).</source>
        <translation>The image data are damaged or in an unsupported BMP variant (%1).</translation>
    </message>
    <message>
        <source>Für %1 × %2 Pixel ist nicht genug Arbeitsspeicher frei.</source>
        <translation>There is not enough free memory for %1 × %2 pixels.</translation>
    </message>
    <message>
        <source>Das Bild hat %1 × %2 Pixel und bräuchte %3 MB Arbeitsspeicher; der Rechner hat %4 MB.</source>
        <translation>The image has %1 × %2 pixels and would need %3 MB of memory; the computer has %4 MB.</translation>
    </message>
    <message>
        <source>Die Bilddatei &quot;%1&quot; kann nicht geöffnet werden: %2</source>
        <translation>The image file &quot;%1&quot; cannot be opened: %2</translation>
    </message>
    <message>
        <source>Die Bilddatei &quot;%1&quot; kann nicht geschrieben werden: %2</source>
        <translation>The image file &quot;%1&quot; cannot be written: %2</translation>
    </message>
    <message>
        <source>Es ist kein Bild vorhanden.</source>
        <translation>There is no image.</translation>
    </message>
    <message>
        <source>Nicht genug Arbeitsspeicher.</source>
        <translation>Not enough memory.</translation>
    </message>
    <message>
        <source>Ein Bildstreifen hat %1 × %2 statt %3 × %4 Pixel.</source>
        <translation>An image strip has %1 × %2 instead of %3 × %4 pixels.</translation>
    </message>
    <message>
        <source>Die Datei ist zu groß.</source>
        <translation>The file is too large.</translation>
    </message>
    <message>
        <source>Die Datei existiert nicht.</source>
        <translation>The file does not exist.</translation>
    </message>
    <message>
        <source>Die Bilddaten sind beschädigt oder in einer nicht unterstützten Form (%1).</source>
        <translation>The image data are damaged or in an unsupported form (%1).</translation>
    </message>
    <message>
        <source>Zu wenig Arbeitsspeicher für das Bild.</source>
        <translation>Not enough memory for the image.</translation>
    </message>
    <message>
        <source>Die Datei ist kein Bild, sondern %1.</source>
        <translation>The file is not a picture but %1.</translation>
    </message>
    <message>
        <source>Die Datei ist ein %1-Bild, ihr Name endet aber nicht auf %2. Bilder werden nach der Endung ihres Namens gelesen.</source>
        <translation>The file is a %1 picture, but its name does not end in %2. Pictures are read by the ending of their name.</translation>
    </message>
    <message>
        <source>%1 oder %2</source>
        <translation>%1 or %2</translation>
    </message>
    <message>
        <source>Die Datei ist ein %1-Bild; geöffnet werden JPEG-, PNG-, TIFF- und BMP-Bilder.</source>
        <translation>The file is a %1 picture; JPEG, PNG, TIFF and BMP pictures can be opened.</translation>
    </message>
    <message>
        <source>ein ZIP-Archiv</source>
        <translation>a ZIP archive</translation>
    </message>
    <message>
        <source>ein gzip-Archiv</source>
        <translation>a gzip archive</translation>
    </message>
    <message>
        <source>ein 7-Zip-Archiv</source>
        <translation>a 7-Zip archive</translation>
    </message>
    <message>
        <source>ein RAR-Archiv</source>
        <translation>a RAR archive</translation>
    </message>
    <message>
        <source>ein PDF-Dokument</source>
        <translation>a PDF document</translation>
    </message>
    <message>
        <source>ein Office-Dokument</source>
        <translation>an Office document</translation>
    </message>
    <message>
        <source>ein Programm</source>
        <translation>a program</translation>
    </message>
    <message>
        <source>eine Textdatei</source>
        <translation>a text file</translation>
    </message>
</context>
<context>
    <name>Interchange</name>
    <message>
        <source>Die Auswahl ist kürzer, als ihr Kopf angibt.</source>
        <translation>The selection is shorter than its header states.</translation>
    </message>
    <message>
        <source>Die Auswahl hat eine Koordinate, die keine Zahl ist.</source>
        <translation>The selection has a coordinate that is not a number.</translation>
    </message>
    <message>
        <source>Eine Auswahl hat mehr als 65535 Punkte.</source>
        <translation>A selection has more than 65535 points.</translation>
    </message>
    <message>
        <source>„%1“ ist keine ImageJ-Auswahl.</source>
        <translation>“%1” is not an ImageJ ROI.</translation>
    </message>
    <message>
        <source>Die zusammengesetzte Auswahl „%1“ gibt %2 Werte an, die Datei hält sie nicht.</source>
        <translation>The composite ROI “%1” states %2 values, the file does not hold them.</translation>
    </message>
    <message>
        <source>Die Auswahl „%1“ hat den unbekannten Typ %2.</source>
        <translation>The ROI “%1” has the unknown type %2.</translation>
    </message>
    <message>
        <source>Der Text der Auswahl „%1“ ist beschädigt.</source>
        <translation>The text of the ROI “%1” is damaged.</translation>
    </message>
    <message>
        <source>Die Auswahl „%1“ gibt %2 Punkte an, die Datei hält sie nicht.</source>
        <translation>The ROI “%1” states %2 points, the file does not hold them.</translation>
    </message>
    <message>
        <source>Das ZIP-Archiv ist beschädigt: %1.</source>
        <translation>The ZIP archive is damaged: %1.</translation>
    </message>
    <message>
        <source>zlib kann nicht entpacken</source>
        <translation>zlib cannot decompress</translation>
    </message>
    <message>
        <source>ein gepackter Eintrag lässt sich nicht entpacken</source>
        <translation>a compressed entry cannot be decompressed</translation>
    </message>
    <message>
        <source>Ein ZIP-Archiv fasst höchstens 65535 Auswahlen.</source>
        <translation>A ZIP archive holds at most 65535 ROIs.</translation>
    </message>
    <message>
        <source>Das ZIP-Archiv würde größer als 4 GiB.</source>
        <translation>The ZIP archive would be larger than 4 GiB.</translation>
    </message>
    <message>
        <source>das Inhaltsverzeichnis am Ende fehlt</source>
        <translation>the central directory at the end is missing</translation>
    </message>
    <message>
        <source>das Inhaltsverzeichnis liegt nicht im Archiv</source>
        <translation>the central directory lies outside the archive</translation>
    </message>
    <message>
        <source>ein Eintrag des Inhaltsverzeichnisses fehlt</source>
        <translation>an entry of the central directory is missing</translation>
    </message>
    <message>
        <source>„%1“ ist verschlüsselt</source>
        <translation>“%1” is encrypted</translation>
    </message>
    <message>
        <source>der Eintrag „%1“ fehlt</source>
        <translation>the entry “%1” is missing</translation>
    </message>
    <message>
        <source>es würde entpackt größer als %1 MiB</source>
        <translation>it would be larger than %1 MiB decompressed</translation>
    </message>
    <message>
        <source>die Größen von „%1“ passen nicht zusammen</source>
        <translation>the sizes of “%1” do not match</translation>
    </message>
    <message>
        <source>die Größe von „%1“ ist unmöglich</source>
        <translation>the size of “%1” is impossible</translation>
    </message>
    <message>
        <source>„%1“ ist mit dem unbekannten Verfahren %2 gepackt</source>
        <translation>“%1” is compressed with the unknown method %2</translation>
    </message>
    <message>
        <source>die Prüfsumme von „%1“ stimmt nicht</source>
        <translation>the checksum of “%1” is wrong</translation>
    </message>
    <message>
        <source>Die Datei &quot;%1&quot; kann nicht gelesen werden: %2</source>
        <translation>The file &quot;%1&quot; cannot be read: %2</translation>
    </message>
    <message>
        <source>Sie ist größer als 256 MiB.</source>
        <translation>It is larger than 256 MiB.</translation>
    </message>
    <message>
        <source>Sie ist kein JSON (%1 bei Zeichen %2).</source>
        <translation>It is not JSON (%1 at character %2).</translation>
    </message>
    <message>
        <source>Die FeatureCollection hat keine Liste &quot;features&quot;.</source>
        <translation>The FeatureCollection has no list &quot;features&quot;.</translation>
    </message>
    <message>
        <source>Sie hat den Typ &quot;%1&quot; statt &quot;FeatureCollection&quot;.</source>
        <translation>It has the type &quot;%1&quot; instead of &quot;FeatureCollection&quot;.</translation>
    </message>
    <message>
        <source>Ein Eintrag der Liste ist kein Feature.</source>
        <translation>An entry of the list is not a Feature.</translation>
    </message>
    <message>
        <source>Eine Koordinate ist kein Zahlenpaar.</source>
        <translation>A coordinate is not a pair of numbers.</translation>
    </message>
    <message>
        <source>Die Koordinaten sind keine Liste.</source>
        <translation>The coordinates are not a list.</translation>
    </message>
    <message>
        <source>Ein Eintrag hat nicht den Typ &quot;Feature&quot;.</source>
        <translation>An entry does not have the type &quot;Feature&quot;.</translation>
    </message>
    <message>
        <source>Ein Polygon hat keine Koordinaten.</source>
        <translation>A polygon has no coordinates.</translation>
    </message>
    <message>
        <source>Sie ist weder ein ZIP-Archiv noch eine ImageJ-Auswahl.</source>
        <translation>It is neither a ZIP archive nor an ImageJ ROI.</translation>
    </message>
    <message>
        <source>Es ist kein Bild geöffnet.</source>
        <translation>No image is open.</translation>
    </message>
    <message>
        <source>Ein Punkt liegt mit %1 Pixeln zu weit außerhalb des Bildes.</source>
        <translation>A point lies %1 pixels too far outside the image.</translation>
    </message>
    <message>
        <source>Ein Text der Auswahl „%1“ hat %2 Zeichen; ein Text darf höchstens %3 haben.</source>
        <translation>A text of the ROI “%1” has %2 characters; a text may have at most %3.</translation>
    </message>
    <message>
        <source>Die zusammengesetzte Auswahl „%1“ hat %2 Werte; gelesen werden höchstens %3, genug für %4 Punkte einer Messung.</source>
        <translation>The composite ROI “%1” has %2 values; at most %3 are read, enough for the %4 points of one measurement.</translation>
    </message>
    <message>
        <source>Die Auswahl „%1“ hat %2 Punkte; eine Messung darf höchstens %3 haben.</source>
        <translation>The ROI “%1” has %2 points; a measurement may have at most %3.</translation>
    </message>
    <message>
        <source>der ZIP64-Eintrag am Ende fehlt</source>
        <translation>the ZIP64 end record is missing</translation>
    </message>
    <message>
        <source>ein ZIP64-Feld ist zu kurz</source>
        <translation>a ZIP64 field is too short</translation>
    </message>
    <message>
        <source>ein ZIP64-Feld nennt eine unmögliche Größe</source>
        <translation>a ZIP64 field states an impossible size</translation>
    </message>
    <message>
        <source>das Inhaltsverzeichnis nennt %1 Einträge, hält aber %2</source>
        <translation>the central directory states %1 entries but holds %2</translation>
    </message>
    <message>
        <source>Mit ihr hätten die Messungen mehr als %1 Punkte; mehr lassen sich nicht speichern.</source>
        <translation>With it the measurements would have more than %1 points; no more can be saved.</translation>
    </message>
    <message>
        <source>Ihre Referenz ist auf diesem Bild 0 Pixel lang und kann nicht kalibrieren.</source>
        <translation>Its reference is 0 pixels long on this picture and cannot calibrate.</translation>
    </message>
    <message>
        <source>Die Messung „%1“ hat %2 Punkte; eine Messung darf höchstens %3 haben.</source>
        <translation>The measurement “%1” has %2 points; a measurement may have at most %3.</translation>
    </message>
    <message>
        <source>Sie hat mehr als %1 Punkte; eine Datei darf höchstens so viele haben.</source>
        <translation>It has more than %1 points; a file may have at most that many.</translation>
    </message>
    <message>
        <source>Der Text „%1“ hat %2 Zeichen; ein Text darf höchstens %3 haben.</source>
        <translation>The text “%1” has %2 characters; a text may have at most %3.</translation>
    </message>
    <message>
        <source>Ihre Texte haben zusammen mehr als %1 Zeichen; eine Datei darf höchstens so viele haben.</source>
        <translation>Its texts have more than %1 characters together; a file may have at most that many.</translation>
    </message>
    <message>
        <source>Die Referenz „%1“ hat die Länge „%2“; kalibriert wird nur mit einer Länge größer als 0 und höchstens %3.</source>
        <translation>The reference “%1” has the length “%2”; only a length greater than 0 and at most %3 calibrates.</translation>
    </message>
    <message>
        <source>Sie hat mehr Listen und Werte, als %1 Punkte brauchen; eine Datei darf höchstens so viele haben.</source>
        <translation>It has more lists and values than %1 points need; a file may have at most that many.</translation>
    </message>
    <message>
        <source>Feature %1</source>
        <translation>Feature %1</translation>
    </message>
    <message>
        <source>Das ZIP-Archiv hat mehr als %1 Einträge; eine Datei darf höchstens so viele haben.</source>
        <translation>The ZIP archive has more than %1 entries; a file may have at most that many.</translation>
    </message>
</context>
<context>
    <name>KeyValueFile</name>
    <message>
        <source>Zeile %1: &quot;%2&quot; ist unbekannt</source>
        <translation>line %1: &quot;%2&quot; is unknown</translation>
    </message>
</context>
<context>
    <name>MeasurementFile</name>
    <message>
        <source>kein UTF-8-Text</source>
        <translation>not UTF-8 text</translation>
    </message>
    <message>
        <source>Die Messungsdatei &quot;%1&quot; kann nicht gelesen werden: Zeile %2: %3</source>
        <translation>The measurement file &quot;%1&quot; cannot be read: line %2: %3</translation>
    </message>
    <message>
        <source>die Datei endet vorzeitig</source>
        <translation>the file ends early</translation>
    </message>
    <message>
        <source>unerwartetes Steuerzeichen</source>
        <translation>unexpected control character</translation>
    </message>
    <message>
        <source>unvollständige Maskierung</source>
        <translation>incomplete escape sequence</translation>
    </message>
    <message>
        <source>unbekannte Maskierung &quot;\%1&quot;</source>
        <translation>unknown escape sequence &quot;\%1&quot;</translation>
    </message>
    <message>
        <source>&quot;%1&quot; erwartet</source>
        <translation>&quot;%1&quot; expected</translation>
    </message>
    <message>
        <source>&quot;%1&quot; ist keine gültige Zahl</source>
        <translation>&quot;%1&quot; is not a valid number</translation>
    </message>
    <message>
        <source>eine Zeile der Tabelle braucht 7 Zellen, hier sind es %1</source>
        <translation>a row of the table needs 7 cells, this one has %1</translation>
    </message>
    <message>
        <source>%1 Zeilen der Tabelle angegeben, es folgen aber %2</source>
        <translation>%1 rows of the table stated, but %2 follow</translation>
    </message>
    <message>
        <source>&quot;%1&quot; in Spalte %2 ist keine ganze Zahl von %3 bis %4</source>
        <translation>&quot;%1&quot; in column %2 is not a whole number from %3 to %4</translation>
    </message>
    <message>
        <source>&quot;%1&quot; in Spalte %2 ist keine Zahl</source>
        <translation>&quot;%1&quot; in column %2 is not a number</translation>
    </message>
    <message>
        <source>keine Messungsdatei dieses Programms</source>
        <translation>not a measurement file of this program</translation>
    </message>
    <message>
        <source>&quot;%1&quot; ist keine SHA-256-Prüfsumme</source>
        <translation>&quot;%1&quot; is not a SHA-256 checksum</translation>
    </message>
    <message>
        <source>die Referenzbreite muss größer als 0 sein, da die Tabelle Punkte enthält</source>
        <translation>the reference width must be greater than 0, since the table holds points</translation>
    </message>
    <message>
        <source>Die Datei &quot;%1&quot; kann nicht gelesen werden: %2</source>
        <translation>The file &quot;%1&quot; cannot be read: %2</translation>
    </message>
    <message>
        <source>ein Text hat %1 Zeichen, höchstens %2 sind erlaubt</source>
        <translation>a text has %1 characters, at most %2 are allowed</translation>
    </message>
    <message>
        <source>eine Messung hat mehr als %1 Punkte</source>
        <translation>a measurement has more than %1 points</translation>
    </message>
    <message>
        <source>die Tabelle hat mehr als %1 Punkte</source>
        <translation>the table has more than %1 points</translation>
    </message>
    <message>
        <source>%1 Namen und Klassen angegeben, es folgen aber %2</source>
        <translation>%1 names and classes stated, but %2 follow</translation>
    </message>
    <message>
        <source>ein Name mit Klasse braucht 3 Felder, hier sind es %1</source>
        <translation>a name with its class needs 3 fields, here there are %1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; ist keine Zeile einer weiteren Messung</source>
        <translation>&quot;%1&quot; is not the row of a further measurement</translation>
    </message>
</context>
<context>
    <name>MeasuringTools</name>
    <message>
        <source>Entfernung: </source>
        <translation>Distance: </translation>
    </message>
    <message>
        <source>Winkel: </source>
        <translation>Angle: </translation>
    </message>
</context>
<context>
    <name>Output</name>
    <message>
        <source>Export in Zwischenablage</source>
        <translation>Copy to Clipboard</translation>
    </message>
    <message>
        <source>Die Messwertetabelle wurde in die Zwischenablage exportiert<byte value="xd"/>
und kann mit Strg + V in z.B. MS Excel oder OpenOffice Calc eingefügt werden.</source>
        <translation>The results table was copied to the clipboard<byte value="xd"/>
and can be pasted with Ctrl + V into e.g. MS Excel or OpenOffice Calc.</translation>
    </message>
    <message>
        <source>Es liegt eine ungerade Zahl von Messungen vor.</source>
        <translation>There is an odd number of measurements.</translation>
    </message>
    <message>
        <source>Es liegen keine Messungen vor.</source>
        <translation>There are no measurements.</translation>
    </message>
</context>
<context>
    <name>OversizedQuestion</name>
    <message>
        <source>Die Bilddatei &quot;%1&quot;: %2
Soll das Bild trotzdem geöffnet werden?</source>
        <translation>The image file &quot;%1&quot;: %2
Open the image anyway?</translation>
    </message>
    <message>
        <source>Nicht öffnen</source>
        <translation>Do not open</translation>
    </message>
    <message>
        <source>Trotzdem öffnen</source>
        <translation>Open anyway</translation>
    </message>
</context>
<context>
    <name>PictureBudget</name>
    <message>
        <source>Das Bild hat %1 × %2 Pixel und bräuchte %3 Arbeitsspeicher</source>
        <translation>The image has %1 × %2 pixels and would need %3 of memory</translation>
    </message>
    <message>
        <source>, mehr als das %1-Fache seiner Datei (%2).</source>
        <translation>, more than %1 times its file (%2).</translation>
    </message>
    <message>
        <source>; die Datei ist %1 groß.</source>
        <translation>; the file is %1.</translation>
    </message>
    <message>
        <source>Für ein Bild sind höchstens %1 vorgesehen (die Hälfte des freien Arbeitsspeichers; MENSORIX_MAX_PICTURE_MB ändert das).</source>
        <translation>An image may take at most %1 (half of the free memory; MENSORIX_MAX_PICTURE_MB changes that).</translation>
    </message>
</context>
<context>
    <name>ProfilePanel</name>
    <message>
        <source>Linienprofil</source>
        <translation>Line profile</translation>
    </message>
    <message>
        <source>In Zwischenablage kopieren</source>
        <translation>Copy to clipboard</translation>
    </message>
    <message>
        <source>Als CSV speichern ...</source>
        <translation>Save as CSV ...</translation>
    </message>
    <message>
        <source>Als PNG speichern ...</source>
        <translation>Save as PNG ...</translation>
    </message>
    <message>
        <source>Keine Strecke: Wählen Sie eine Strecke aus oder messen Sie eine.</source>
        <translation>No segment: select a segment or measure one.</translation>
    </message>
    <message>
        <source>Abstand (%1)</source>
        <translation>Distance (%1)</translation>
    </message>
    <message>
        <source>Grauwert</source>
        <translation>Grey value</translation>
    </message>
</context>
<context>
    <name>ProgramFiles</name>
    <message>
        <source>&apos;%1&apos; ist kein gültiger Farbwert</source>
        <translation>&apos;%1&apos; is not a valid colour value</translation>
    </message>
    <message>
        <source>
Neue und gelöschte Maßstäbe werden beim Beenden nicht gespeichert.</source>
        <translation>
New and deleted scales will not be saved on exit.</translation>
    </message>
    <message>
        <source>Die Maßstabsdatei &quot;%1&quot; enthält in Zeile %2 ein NUL-Zeichen; was danach steht, wird nicht gelesen.</source>
        <translation>The scale file &quot;%1&quot; contains a NUL character in line %2; what follows it is not read.</translation>
    </message>
    <message>
        <source>Zeile %1: NUL-Zeichen, was danach steht, wird nicht gelesen</source>
        <translation>line %1: NUL character, what follows it is not read</translation>
    </message>
    <message>
        <source>Die Einstellungsdatei &quot;%1&quot; konnte nicht vollständig gelesen werden; für diese Zeilen gelten die Anfangswerte:
%2</source>
        <translation>The settings file &quot;%1&quot; could not be read completely; these lines keep their defaults:
%2</translation>
    </message>
    <message>
        <source>
Es gelten die Anfangswerte.</source>
        <translation>
The defaults apply.</translation>
    </message>
    <message>
        <source>Die Maßstabsdatei &quot;%1&quot; wird von einem anderen Fenster gesperrt; neue und gelöschte Maßstäbe wurden nicht gespeichert.</source>
        <translation>The scale file &quot;%1&quot; is locked by another window; new and deleted scales were not saved.</translation>
    </message>
    <message>
        <source>Die Maßstabsdatei &quot;%1&quot; enthält in Zeile %2 ein NUL-Zeichen; sie bleibt, wie sie ist.</source>
        <translation>The scale file &quot;%1&quot; contains a NUL character in line %2; it is left as it is.</translation>
    </message>
    <message>
        <source>Die Datei &quot;%1&quot; kann nicht gelöscht werden: %2</source>
        <translation>The file &quot;%1&quot; cannot be deleted: %2</translation>
    </message>
    <message>
        <source>Die Datei &quot;%1&quot; ist gesperrt.</source>
        <translation>The file &quot;%1&quot; is locked.</translation>
    </message>
    <message>
        <source>Zeile %1 fehlt</source>
        <translation>line %1 is missing</translation>
    </message>
    <message>
        <source>Zeile %1: %2</source>
        <translation>line %1: %2</translation>
    </message>
</context>
<context>
    <name>QuickStart</name>
    <message>
        <source>&lt;b&gt;Öffnen&lt;/b&gt; Sie ein Bild: „Datei“ › „Oeffnen“ (Strg+O), eine Datei auf das Fenster ziehen oder &lt;code&gt;mensorix bild.jpg&lt;/code&gt; starten.</source>
        <translation>&lt;b&gt;Open&lt;/b&gt; an image: “File” › “Open” (Ctrl+O), drop a file on the window, or start &lt;code&gt;mensorix picture.jpg&lt;/code&gt;.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Kalibrieren&lt;/b&gt;: Auf einem neuen Bild markieren die ersten zwei Klicks die Referenz, zum Beispiel den Maßstabsbalken, den das Mikroskop ins Bild geschrieben hat. Der Dialog „Längenangabe und Einheit“ fragt nach ihrer wirklichen Länge und Einheit; mit einem Namen dazu wird die Kalibrierung als Maßstab gespeichert. Bilder derselben Vergrößerung brauchen dann nur einen Klick auf diesen Namen in der Liste „Maßstäbe“; der Eintrag „Messung durchführen ...“ misst eine neue Referenz.</source>
        <translation>&lt;b&gt;Calibrate&lt;/b&gt;: on a new image the first two clicks mark the reference, for example the scale bar the microscope burnt into the picture. The dialog “Set Scale” asks for its real length and unit; give a name as well and the calibration is stored as a scale. Images of the same magnification then need only a click on that name in the list “Scales”; the entry “Measure reference ...” measures a new reference.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Messen&lt;/b&gt; Sie mit den Werkzeugen der Werkzeugleiste: Eine separate Strecke braucht zwei Klicks; zusammenhängende Strecken und eckige Flächen einen Klick je Punkt, sie enden mit einem Doppelklick (ein Klick auf den ersten Punkt schließt ein Vieleck); eine runde Fläche wird mit gedrückter Taste gezeichnet; ein Winkel braucht drei Klicks, zwei Linien, die sich treffen. Jeder Wert erscheint auf dem Bild und in der Tabelle auf der Registerkarte „Messwerte“. Eine Länge in „Maßstabsbalken“ setzt einen Maßstabsbalken von so vielen Einheiten ins Bild; die Gruppe „Maßstabsbalken“ auf der Registerkarte „Einstellungen“ legt seine Größe, Farbe, Hinterlegung, Ecke und den Platz seiner Beschriftung fest.</source>
        <translation>&lt;b&gt;Measure&lt;/b&gt; with the tools of the tool bar: a separate segment takes two clicks; connected segments and polygonal areas take a click per point and end with a double click (a click on the first point closes a polygon); a freehand area is drawn with the button held; an angle takes three clicks, two lines that meet. Each value appears on the picture and in the table on the tab “Results”. A length typed into “Scale bar” stamps a scale bar of that many units into the picture; the group “Scale bar” on the tab “Settings” sets its size, colour, background, corner and the place of its label.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Speichern&lt;/b&gt;: „Datei“ › „Messungen speichern ...“ (Strg+Umschalt+S) bewahrt die Messungen und die Kalibrierung in einer &lt;code&gt;.mxm&lt;/code&gt;-Datei auf, die „Messungen öffnen ...“ wieder auf ihrem Bild öffnet. „Speichern“ (Strg+S) speichert das Messbild als BMP, JPEG oder TIFF.</source>
        <translation>&lt;b&gt;Save&lt;/b&gt;: “File” › “Save measurements ...” (Ctrl+Shift+S) keeps the measurements and the calibration in a &lt;code&gt;.mxm&lt;/code&gt; file that “Open measurements ...” opens again on its image. “Save” (Ctrl+S) saves the measured image as BMP, JPEG or TIFF.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Exportieren&lt;/b&gt;: „Datei“ › „Messwerte exportieren (CSV) ...“ schreibt die Werte mit ihren Einheiten für eine Tabellenkalkulation; Strg+C kopiert die Tabelle als Text mit Tabulatoren; der Knopf „Längen-Breiten-Quotient errechnen und speichern (txt)“ der Werkzeugleiste paart aufeinanderfolgende Strecken als Länge und Breite und schreibt ihre Quotienten.</source>
        <translation>&lt;b&gt;Export&lt;/b&gt;: “File” › “Export results (CSV) ...” writes the values with their units for a spreadsheet; Ctrl+C copies the table as tab-separated text; the tool bar button “Compute and save the length/width ratio (txt)” pairs consecutive segments as length and width and writes their quotients.</translation>
    </message>
    <message>
        <source>Strg+O</source>
        <translation>Ctrl+O</translation>
    </message>
    <message>
        <source>ein Bild öffnen</source>
        <translation>open an image</translation>
    </message>
    <message>
        <source>Strg+S</source>
        <translation>Ctrl+S</translation>
    </message>
    <message>
        <source>das Messbild speichern</source>
        <translation>save the measured image</translation>
    </message>
    <message>
        <source>Strg+Umschalt+S</source>
        <translation>Ctrl+Shift+S</translation>
    </message>
    <message>
        <source>die Messungen speichern</source>
        <translation>save the measurements</translation>
    </message>
    <message>
        <source>Strg+Z</source>
        <translation>Ctrl+Z</translation>
    </message>
    <message>
        <source>die letzte Änderung der Messungen rückgängig machen</source>
        <translation>undo the last change of the measurements</translation>
    </message>
    <message>
        <source>Strg+Y, Strg+Umschalt+Z</source>
        <translation>Ctrl+Y, Ctrl+Shift+Z</translation>
    </message>
    <message>
        <source>wiederholen</source>
        <translation>redo</translation>
    </message>
    <message>
        <source>Strg+C</source>
        <translation>Ctrl+C</translation>
    </message>
    <message>
        <source>die Tabelle in die Zwischenablage kopieren (auf dem Messbild und in der Tabelle)</source>
        <translation>copy the table to the clipboard (on the image tab and in the table)</translation>
    </message>
    <message>
        <source>Entf</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>die markierte Messung löschen</source>
        <translation>delete the marked measurement</translation>
    </message>
    <message>
        <source>Strg+0</source>
        <translation>Ctrl+0</translation>
    </message>
    <message>
        <source>Ansicht 100 %</source>
        <translation>view at 100 %</translation>
    </message>
    <message>
        <source>Strg+9</source>
        <translation>Ctrl+9</translation>
    </message>
    <message>
        <source>das Bild in die Seite einpassen</source>
        <translation>fit the image to the page</translation>
    </message>
    <message>
        <source>Strg+Q</source>
        <translation>Ctrl+Q</translation>
    </message>
    <message>
        <source>beenden</source>
        <translation>quit</translation>
    </message>
    <message>
        <source>Esc</source>
        <translation>Escape</translation>
    </message>
    <message>
        <source>die begonnene Messung aufgeben</source>
        <translation>give up the measurement being made</translation>
    </message>
    <message>
        <source>Umschalt (beim Zeichnen einer Strecke)</source>
        <translation>Shift (while drawing a segment)</translation>
    </message>
    <message>
        <source>die Strecke waagerecht oder senkrecht halten</source>
        <translation>keep the segment horizontal or vertical</translation>
    </message>
    <message>
        <source>Strg+Mausrad</source>
        <translation>Ctrl+wheel</translation>
    </message>
    <message>
        <source>um den Zeiger herum vergrößern oder verkleinern</source>
        <translation>zoom in or out about the pointer</translation>
    </message>
    <message>
        <source>V</source>
        <translation>V</translation>
    </message>
    <message>
        <source>das Auswahlwerkzeug „Messungen auswählen und verschieben“</source>
        <translation>the selection tool “Select and move measurements”</translation>
    </message>
    <message>
        <source>Pfeiltasten, Umschalt+Pfeiltasten (Auswahlwerkzeug)</source>
        <translation>arrow keys, Shift+arrow keys (selection tool)</translation>
    </message>
    <message>
        <source>die ausgewählte Messung um 1 oder 10 Tabellenpixel verschieben</source>
        <translation>move the selected measurement by 1 or 10 table pixels</translation>
    </message>
    <message>
        <source>Alt+Buchstabe</source>
        <translation>Alt+letter</translation>
    </message>
    <message>
        <source>ein Menü oder einen Eintrag wählen (der unterstrichene Buchstabe)</source>
        <translation>choose a menu or an entry (the underlined letter)</translation>
    </message>
    <message>
        <source>F1</source>
        <translation>F1</translation>
    </message>
    <message>
        <source>diese Kurzanleitung</source>
        <translation>this quick start</translation>
    </message>
    <message>
        <source>Kurzanleitung</source>
        <translation>Quick start</translation>
    </message>
    <message>
        <source>Tasten und Maus</source>
        <translation>Keys and mouse</translation>
    </message>
    <message>
        <source>Mit dem Auswahlwerkzeug wählt ein Klick die Messung unter dem Zeiger: Ihre Punkte bekommen quadratische Griffe. Ziehen Sie einen Griff, um diesen Punkt zu verschieben, oder einen anderen Teil der Messung, um sie ganz zu verschieben; Entf entfernt sie, Esc während des Ziehens setzt sie zurück.</source>
        <translation>With the selection tool a click picks the measurement under the pointer: its points get square handles. Drag a handle to move that point, drag anything else of it to move it whole, press Delete to remove it, Escape during a drag to put it back.</translation>
    </message>
    <message>
        <source>Talbreks Mensorix %1

Messen auf Fotografien und Mikroskopbildern.</source>
        <translation>Talbreks Mensorix %1

Measuring on photographs and micrographs.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Zählen und einteilen&lt;/b&gt;: „Neue Klasse“ unter „Klassen“ legt eine Klasse mit eigener Farbe an; jede neue Messung bekommt die gewählte Klasse. Das Werkzeug „Objekte zählen“ (C) setzt mit jedem Klick einen nummerierten Zählpunkt, auch ohne Kalibrierung; die Statusleiste und die Statistik zeigen die Anzahl je Klasse.</source>
        <translation>&lt;b&gt;Count and classify&lt;/b&gt;: “New class” under “Classes” makes a class with a colour of its own; every new measurement gets the class chosen. The tool “Count objects” (C) sets a numbered count point with each click, also without a calibration; the status bar and the statistics show the count per class.</translation>
    </message>
    <message>
        <source>C</source>
        <translation>C</translation>
    </message>
    <message>
        <source>das Zählwerkzeug „Objekte zählen“: jeder Klick ein Zählpunkt, Umschalt+Klick auf einen Zählpunkt entfernt ihn</source>
        <translation>the counting tool “Count objects”: each click a count point, Shift+click on a count point removes it</translation>
    </message>
    <message>
        <source>1 bis 9 (auf dem Bild)</source>
        <translation>1 to 9 (on the picture)</translation>
    </message>
    <message>
        <source>die Klasse der nächsten Messungen wählen: 1 „Ohne Klasse“, 2 bis 9 die ersten Klassen der Liste „Klassen“</source>
        <translation>choose the class of the next measurements: 1 “No class”, 2 to 9 the first classes of the list “Classes”</translation>
    </message>
</context>
<context>
    <name>RecoveryFile</name>
    <message>
        <source>Nicht genügend Arbeitsspeicher für die Wiederherstellungsdatei.</source>
        <translation>Not enough memory for the recovery file.</translation>
    </message>
    <message>
        <source>Die Datei &quot;%1&quot; kann nicht nach &quot;%2&quot; verschoben werden.</source>
        <translation>The file &quot;%1&quot; cannot be moved to &quot;%2&quot;.</translation>
    </message>
</context>
<context>
    <name>RegularFile</name>
    <message>
        <source>Sie ist ein Ordner, keine Datei.</source>
        <translation>It is a folder, not a file.</translation>
    </message>
    <message>
        <source>Sie ist eine benannte Pipe (FIFO), keine gewöhnliche Datei; sie wird nicht gelesen.</source>
        <translation>It is a named pipe (FIFO), not a regular file; it is not read.</translation>
    </message>
    <message>
        <source>Sie ist ein Gerät, keine gewöhnliche Datei; es wird nicht gelesen.</source>
        <translation>It is a device, not a regular file; it is not read.</translation>
    </message>
    <message>
        <source>Sie ist keine gewöhnliche Datei; sie wird nicht gelesen.</source>
        <translation>It is not a regular file; it is not read.</translation>
    </message>
    <message>
        <source>Für ihre %1 Bytes ist nicht genug Arbeitsspeicher frei.</source>
        <translation>There is not enough free memory for its %1 bytes.</translation>
    </message>
</context>
<context>
    <name>ResultsPanel</name>
    <message>
        <source>Referenzmessung</source>
        <translation>Reference measurement</translation>
    </message>
    <message>
        <source>Separate Strecke</source>
        <translation>Single segment</translation>
    </message>
    <message>
        <source>Verbundstrecke</source>
        <translation>Connected segments</translation>
    </message>
    <message>
        <source>Eckige Fläche</source>
        <translation>Polygon area</translation>
    </message>
    <message>
        <source>Runde Fläche</source>
        <translation>Freehand area</translation>
    </message>
    <message>
        <source>Winkel</source>
        <translation>Angle</translation>
    </message>
    <message>
        <source>Art</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>Messergebnisse</source>
        <translation>Results</translation>
    </message>
    <message>
        <source>In Zwischenablage kopieren</source>
        <translation>Copy to clipboard</translation>
    </message>
    <message>
        <source>Ohne Kalibrierung: Werte in Pixeln</source>
        <translation>Not calibrated: values in pixels</translation>
    </message>
    <message>
        <source>1 Pixel = %1 %2</source>
        <translation>1 pixel = %1 %2</translation>
    </message>
    <message>
        <source>Klasse</source>
        <translation>Class</translation>
    </message>
    <message>
        <source>Zählpunkt</source>
        <translation>Count point</translation>
    </message>
</context>
<context>
    <name>SaveDialog</name>
    <message>
        <source>Größe:</source>
        <translation>Size:</translation>
    </message>
    <message>
        <source>%1 existiert bereits.
Soll die Datei ersetzt werden?</source>
        <translation>%1 already exists.
Do you want to replace it?</translation>
    </message>
</context>
<context>
    <name>SaveFile</name>
    <message>
        <source>An ihrer Stelle entsteht immer wieder eine Verknüpfung.</source>
        <translation>A link keeps appearing in its place.</translation>
    </message>
</context>
<context>
    <name>ScaleBarStyleBox</name>
    <message>
        <source>Maßstabsbalken</source>
        <translation>Scale bar</translation>
    </message>
    <message>
        <source>Größe:</source>
        <translation>Size:</translation>
    </message>
    <message>
        <source>wie bisher</source>
        <translation>as before</translation>
    </message>
    <message>
        <source>relativ zur Bildgröße</source>
        <translation>relative to image size</translation>
    </message>
    <message>
        <source>Farbe:</source>
        <translation>Colour:</translation>
    </message>
    <message>
        <source>schwarz</source>
        <translation>black</translation>
    </message>
    <message>
        <source>weiß</source>
        <translation>white</translation>
    </message>
    <message>
        <source>automatisch (schwarz oder weiß)</source>
        <translation>automatic (black or white)</translation>
    </message>
    <message>
        <source>Hintergrund:</source>
        <translation>Background:</translation>
    </message>
    <message>
        <source>weißer Kasten</source>
        <translation>white box</translation>
    </message>
    <message>
        <source>kein Kasten, Umriss</source>
        <translation>no box, outline</translation>
    </message>
    <message>
        <source>Ecke:</source>
        <translation>Corner:</translation>
    </message>
    <message>
        <source>unten rechts</source>
        <translation>lower right</translation>
    </message>
    <message>
        <source>unten links</source>
        <translation>lower left</translation>
    </message>
    <message>
        <source>oben rechts</source>
        <translation>upper right</translation>
    </message>
    <message>
        <source>oben links</source>
        <translation>upper left</translation>
    </message>
    <message>
        <source>Beschriftung:</source>
        <translation>Label:</translation>
    </message>
    <message>
        <source>rechts neben dem Balken</source>
        <translation>right of the bar</translation>
    </message>
    <message>
        <source>über dem Balken</source>
        <translation>above the bar</translation>
    </message>
</context>
<context>
    <name>ScaleBarStyleFile</name>
    <message>
        <source>Die Datei des Maßstabsbalkens &quot;%1&quot; konnte nicht vollständig gelesen werden; für diese Zeilen gilt, was bisher galt:
%2</source>
        <translation>The scale bar file &quot;%1&quot; could not be read completely; these lines keep what applied before:
%2</translation>
    </message>
</context>
<context>
    <name>SelectionTool</name>
    <message>
        <source>Punkt verschieben</source>
        <translation>Move point</translation>
    </message>
    <message>
        <source>Messung verschieben</source>
        <translation>Move measurement</translation>
    </message>
    <message>
        <source>Messung löschen</source>
        <translation>Delete measurement</translation>
    </message>
    <message>
        <source>Referenz verschieben</source>
        <translation>Move reference</translation>
    </message>
    <message>
        <source>Kalibrierung: %1 → %2 %3/Pixel</source>
        <translation>Calibration: %1 → %2 %3/pixel</translation>
    </message>
    <message>
        <source>Kalibrierung: %1 %2/Pixel → keine</source>
        <translation>Calibration: %1 %2/pixel → none</translation>
    </message>
</context>
<context>
    <name>StatisticsPanel</name>
    <message>
        <source>Statistik</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <source>In Zwischenablage kopieren</source>
        <translation>Copy to clipboard</translation>
    </message>
    <message>
        <source>Art</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>n</source>
        <translation>n</translation>
    </message>
    <message>
        <source>Mittelwert</source>
        <translation>Mean</translation>
    </message>
    <message>
        <source>Standardabweichung</source>
        <translation>Standard deviation</translation>
    </message>
    <message>
        <source>Median</source>
        <translation>Median</translation>
    </message>
    <message>
        <source>Minimum</source>
        <translation>Minimum</translation>
    </message>
    <message>
        <source>Maximum</source>
        <translation>Maximum</translation>
    </message>
    <message>
        <source>Summe</source>
        <translation>Sum</translation>
    </message>
    <message>
        <source>Einheit</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>Separate Strecke</source>
        <translation>Single segment</translation>
    </message>
    <message>
        <source>Verbundstrecke</source>
        <translation>Connected segments</translation>
    </message>
    <message>
        <source>Eckige Fläche</source>
        <translation>Polygon area</translation>
    </message>
    <message>
        <source>Runde Fläche</source>
        <translation>Freehand area</translation>
    </message>
    <message>
        <source>Winkel</source>
        <translation>Angle</translation>
    </message>
    <message>
        <source>Zählpunkt</source>
        <translation>Count point</translation>
    </message>
    <message>
        <source>Ohne Klasse</source>
        <translation>No class</translation>
    </message>
    <message>
        <source>Gesamt</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Klasse</source>
        <translation>Class</translation>
    </message>
    <message>
        <source>Anzahl</source>
        <translation>Count</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Linienstärke (%1 Punkt)</source>
        <translation>Line width (%1 pt)</translation>
    </message>
    <message>
        <source>Textdateien (*.txt)</source>
        <translation>Text files (*.txt)</translation>
    </message>
    <message>
        <source>CSV-Dateien (*.csv)</source>
        <translation>CSV files (*.csv)</translation>
    </message>
    <message>
        <source>Messungen (*.mxm)</source>
        <translation>Measurements (*.mxm)</translation>
    </message>
    <message>
        <source>Löschen</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Kalibrierung</source>
        <translation>Set Scale</translation>
    </message>
    <message>
        <source>Maßstab wählen</source>
        <translation>Choose scale</translation>
    </message>
    <message>
        <source>Länge des Maßstabsbalkens</source>
        <translation>Scale bar length</translation>
    </message>
    <message>
        <source>Frage / Hinweis zu Mensorix</source>
        <translation>Question / suggestion about Mensorix</translation>
    </message>
    <message>
        <source>Maßstabsbalken werden eingefügt ...</source>
        <translation>Adding scale bars ...</translation>
    </message>
    <message>
        <source>Die Datei &quot;%1&quot; wurde gespeichert, kann aber nicht geöffnet werden: Das System hat kein Programm dafür.</source>
        <translation>The file &quot;%1&quot; was saved but cannot be opened: the system has no program for it.</translation>
    </message>
    <message>
        <source>Größe: wie angezeigt (%1)</source>
        <translation>Size: as displayed (%1)</translation>
    </message>
    <message>
        <source>Originalgröße (%1)</source>
        <translation>Original size (%1)</translation>
    </message>
    <message>
        <source>Das Messbild wird gespeichert ...</source>
        <translation>Saving the measured image ...</translation>
    </message>
    <message>
        <source>Maßstab „%1“ löschen?</source>
        <translation>Delete scale “%1”?</translation>
    </message>
    <message>
        <source>Die Länge des Maßstabsbalkens „%1“ ist keine Zahl. Bitte geben Sie eine Zahl wie 10 oder 2,5 ein.</source>
        <translation>The scale bar length “%1” is not a number. Please enter a number such as 10 or 2.5.</translation>
    </message>
    <message>
        <source>Die Messungen wurden nicht gespeichert. Speichern?</source>
        <translation>The measurements have not been saved. Save them?</translation>
    </message>
    <message>
        <source>Maßstabsbalken  []</source>
        <translation>Scale bar  []</translation>
    </message>
    <message>
        <source>Das Bild wird geöffnet ...</source>
        <translation>Opening the image ...</translation>
    </message>
    <message>
        <source>ImageJ-ROI-Sets (*.zip)</source>
        <translation>ImageJ ROI sets (*.zip)</translation>
    </message>
    <message>
        <source>ImageJ-ROI-Sets und -Auswahlen (*.zip *.roi)</source>
        <translation>ImageJ ROI sets and ROIs (*.zip *.roi)</translation>
    </message>
    <message>
        <source>ImageJ-ROI-Set öffnen</source>
        <translation>Open ImageJ ROI set</translation>
    </message>
    <message>
        <source>GeoJSON öffnen</source>
        <translation>Open GeoJSON</translation>
    </message>
    <message>
        <source>Aus &quot;%1&quot; wurden %2 Messungen übernommen. %3 Auswahlen ließen sich nicht in Messungen umwandeln und wurden übersprungen.</source>
        <translation>%2 measurements were taken from &quot;%1&quot;. %3 ROIs could not be turned into measurements and were skipped.</translation>
    </message>
    <message>
        <source>Maßstabsbalken [%1]</source>
        <translation>Scale bar [%1]</translation>
    </message>
    <message>
        <source>Zelle bearbeiten</source>
        <translation>Edit cell</translation>
    </message>
    <message>
        <source>&amp;Oeffnen</source>
        <translation>&amp;Open</translation>
    </message>
    <message>
        <source>&amp;Speichern</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>&amp;Beenden</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Einstellungen</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Ansicht 100%</source>
        <translation>View 100%</translation>
    </message>
    <message>
        <source>Ansicht Seitenbreite</source>
        <translation>Fit to window width</translation>
    </message>
    <message>
        <source>Ausmessen von separaten Strecken</source>
        <translation>Measure single segments</translation>
    </message>
    <message>
        <source>Ausmessen von zusammenhängenden Strecken</source>
        <translation>Measure connected segments (segmented line)</translation>
    </message>
    <message>
        <source>Ausmessen von eckigen Flächen</source>
        <translation>Measure polygon areas</translation>
    </message>
    <message>
        <source>Ausmessen von runden Flächen</source>
        <translation>Measure freehand areas</translation>
    </message>
    <message>
        <source>Winkel zwischen zwei Geraden messen (im Uhrzeigersinn!)</source>
        <translation>Measure the angle between two lines (clockwise!)</translation>
    </message>
    <message>
        <source>Text einfügen</source>
        <translation>Insert text</translation>
    </message>
    <message>
        <source>Pfeil einzeichnen</source>
        <translation>Draw arrow</translation>
    </message>
    <message>
        <source>Messungen auswählen und verschieben</source>
        <translation>Select and move measurements</translation>
    </message>
    <message>
        <source>Farbe der Messlinien</source>
        <translation>Colour of the measuring lines</translation>
    </message>
    <message>
        <source>Längenmessungen speichern (txt)</source>
        <translation>Save length measurements (txt)</translation>
    </message>
    <message>
        <source>Längen-Breiten-Quotient errechnen und speichern (txt)</source>
        <translation>Compute and save the length/width ratio (txt)</translation>
    </message>
    <message>
        <source>Messwerttabelle in Zwischenablage kopieren</source>
        <translation>Copy results table to clipboard</translation>
    </message>
    <message>
        <source>Markierte Messung löschen</source>
        <translation>Delete selected measurement</translation>
    </message>
    <message>
        <source>Programm beenden</source>
        <translation>Exit program</translation>
    </message>
    <message>
        <source>Messbild</source>
        <translation>Image</translation>
    </message>
    <message>
        <source>Messwerte</source>
        <translation>Results</translation>
    </message>
    <message>
        <source>Maßstabsbalken im  Batch-Betrieb</source>
        <translation>Scale bars in batch mode</translation>
    </message>
    <message>
        <source>Referenzstrecke anzeigen</source>
        <translation>Show reference line</translation>
    </message>
    <message>
        <source>Beschriftung weiß unterlegen</source>
        <translation>White background behind labels</translation>
    </message>
    <message>
        <source>Messbilddatei nach speichern öffnen</source>
        <translation>Open measured image file after saving</translation>
    </message>
    <message>
        <source>Exportdatei der Messwerte nach speichern öffnen</source>
        <translation>Open exported results file after saving</translation>
    </message>
    <message>
        <source>Kalibrierung aus der Bilddatei übernehmen?</source>
        <translation>Use the calibration from the image file?</translation>
    </message>
    <message>
        <source>Bilder öffnen</source>
        <translation>Open images</translation>
    </message>
    <message>
        <source>Maßstabsbalken einfügen</source>
        <translation>Add scale bars</translation>
    </message>
    <message>
        <source>Maßstäbe</source>
        <translation>Scales</translation>
    </message>
    <message>
        <source>Messung löschen</source>
        <translation>Delete scale</translation>
    </message>
    <message>
        <source>Punkt</source>
        <translation>Point</translation>
    </message>
    <message>
        <source>Messung</source>
        <translation>Measurement</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Messung durchführen ...</source>
        <translation>Measure reference ...</translation>
    </message>
    <message>
        <source>Maßstab im Bild erkennen</source>
        <translation>Find scale bar in picture</translation>
    </message>
    <message>
        <source>Messungen als &amp;ImageJ-ROI-Set exportieren ...</source>
        <translation>Export measurements as &amp;ImageJ ROI set ...</translation>
    </message>
    <message>
        <source>ImageJ-&amp;ROI-Set öffnen ...</source>
        <translation>Open Image&amp;J ROI set ...</translation>
    </message>
    <message>
        <source>Messungen als &amp;GeoJSON exportieren ...</source>
        <translation>Export measurements as &amp;GeoJSON ...</translation>
    </message>
    <message>
        <source>Geo&amp;JSON öffnen ...</source>
        <translation>Open GeoJSO&amp;N ...</translation>
    </message>
    <message>
        <source>S&amp;tatistik anzeigen</source>
        <translation>Show s&amp;tatistics</translation>
    </message>
    <message>
        <source>&amp;Datei</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Messungen speichern ...</source>
        <translation>Save &amp;measurements ...</translation>
    </message>
    <message>
        <source>Messungen ö&amp;ffnen ...</source>
        <translation>Open m&amp;easurements ...</translation>
    </message>
    <message>
        <source>&amp;Einstellungen</source>
        <translation>&amp;Settings</translation>
    </message>
    <message>
        <source>&amp;Mail an Autor</source>
        <translation>&amp;Mail the author</translation>
    </message>
    <message>
        <source>&amp;Hilfe</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>&amp;Kurzanleitung</source>
        <translation>&amp;Quick start</translation>
    </message>
    <message>
        <source>Ü&amp;ber Mensorix</source>
        <translation>&amp;About Mensorix</translation>
    </message>
    <message>
        <source>Über Mensorix</source>
        <translation>About Mensorix</translation>
    </message>
    <message>
        <source>&amp;Tabelle in Zwischenablage kopieren</source>
        <translation>Copy &amp;table to clipboard</translation>
    </message>
    <message>
        <source>Messwerte e&amp;xportieren (CSV) ...</source>
        <translation>Export &amp;results (CSV) ...</translation>
    </message>
    <message>
        <source>&amp;Bearbeiten</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>&amp;Rückgängig</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>&amp;Wiederholen</source>
        <translation>&amp;Redo</translation>
    </message>
    <message>
        <source>Im Bild wurde kein Maßstabsbalken gefunden.</source>
        <translation>No scale bar was found in the picture.
</translation>
    </message>
    <message>
        <source>Maßstab im Bild &amp;erkennen</source>
        <translation>&amp;Find scale bar in picture
</translation>
    </message>
    <message>
        <source>Linien&amp;profil</source>
        <translation>&amp;Line profile</translation>
    </message>
    <message>
        <source>Kantenschere: der Umriss folgt den Kanten; Klick setzt einen Punkt, Doppelklick oder Klick auf den Anfang schließt, Esc bricht ab</source>
        <translation>Edge scissors: the outline follows the edges; a click fixes a point, a double click or a click on the start closes it, Esc gives it up</translation>
    </message>
    <message>
        <source>Zauberstab: umfährt das angeklickte Objekt (Umschalt fügt hinzu, Alt nimmt weg)</source>
        <translation>Wand: traces the object clicked (Shift adds, Alt removes)</translation>
    </message>
    <message>
        <source>M&amp;essergebnisse anzeigen</source>
        <translation>Show measurement res&amp;ults</translation>
    </message>
    <message>
        <source>Messgrößen fest&amp;legen ...</source>
        <translation>Set me&amp;asurements ...</translation>
    </message>
    <message>
        <source>Messergebnisse exportieren (&amp;CSV) ...</source>
        <translation>Export measurement results (&amp;CSV) ...</translation>
    </message>
    <message>
        <source>Klassen</source>
        <translation>Classes</translation>
    </message>
    <message>
        <source>Neue Klasse</source>
        <translation>New class</translation>
    </message>
    <message>
        <source>Umbenennen</source>
        <translation>Rename</translation>
    </message>
    <message>
        <source>Farbe ...</source>
        <translation>Colour ...</translation>
    </message>
    <message>
        <source>Klasse „%1“ löschen? Ihre Messungen gehören dann zu „Ohne Klasse“.</source>
        <translation>Delete the class “%1”? Its measurements then belong to “No class”.</translation>
    </message>
    <message>
        <source>&amp;Klasse</source>
        <translation>&amp;Class</translation>
    </message>
    <message>
        <source>Objekte zählen</source>
        <translation>Count objects</translation>
    </message>
    <message>
        <source>PNG-Bilder (*.png)</source>
        <translation>PNG images (*.png)</translation>
    </message>
</context>
<context>
    <name>TForm2</name>
    <message>
        <source>Längenangabe und Einheit</source>
        <translation>Set Scale</translation>
    </message>
    <message>
        <source>Zuordnung</source>
        <translation>Known distance</translation>
    </message>
    <message>
        <source>Strecke:</source>
        <translation>Length:</translation>
    </message>
    <message>
        <source>Einheit:</source>
        <translation>Unit:</translation>
    </message>
    <message>
        <source>Name für die Speicherung der Messung als Maßstab (leer für nicht speichern):</source>
        <translation>Name for storing the measurement as a scale (leave empty to not store it):</translation>
    </message>
</context>
<context>
    <name>TForm3</name>
    <message>
        <source>Beschriftung eingeben</source>
        <translation>Enter label</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Absolute Position [Pixel]</source>
        <translation>Absolute position [pixels]</translation>
    </message>
    <message>
        <source>links oben</source>
        <translation>upper left</translation>
    </message>
    <message>
        <source>links unten</source>
        <translation>lower left</translation>
    </message>
    <message>
        <source>Schriftart festlegen</source>
        <translation>Choose font</translation>
    </message>
</context>
<context>
    <name>TMessgroessen</name>
    <message>
        <source>Fläche</source>
        <translation>Area</translation>
    </message>
    <message>
        <source>Mittlerer Grauwert</source>
        <translation>Mean gray value</translation>
    </message>
    <message>
        <source>Standardabweichung</source>
        <translation>Standard deviation</translation>
    </message>
    <message>
        <source>Modaler Grauwert</source>
        <translation>Modal gray value</translation>
    </message>
    <message>
        <source>Minimum und Maximum</source>
        <translation>Min &amp; max gray value</translation>
    </message>
    <message>
        <source>Schwerpunkt</source>
        <translation>Centroid</translation>
    </message>
    <message>
        <source>Massenschwerpunkt</source>
        <translation>Center of mass</translation>
    </message>
    <message>
        <source>Umfang</source>
        <translation>Perimeter</translation>
    </message>
    <message>
        <source>Umschließendes Rechteck</source>
        <translation>Bounding rectangle</translation>
    </message>
    <message>
        <source>Ellipse anpassen</source>
        <translation>Fit ellipse</translation>
    </message>
    <message>
        <source>Formbeschreibung</source>
        <translation>Shape descriptors</translation>
    </message>
    <message>
        <source>Feret-Durchmesser</source>
        <translation>Feret&apos;s diameter</translation>
    </message>
    <message>
        <source>Integrierte Dichte</source>
        <translation>Integrated density</translation>
    </message>
    <message>
        <source>Median</source>
        <translation>Median</translation>
    </message>
    <message>
        <source>Schiefe</source>
        <translation>Skewness</translation>
    </message>
    <message>
        <source>Wölbung</source>
        <translation>Kurtosis</translation>
    </message>
    <message>
        <source>Messgrößen festlegen</source>
        <translation>Set measurements</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TextFile</name>
    <message>
        <source>Die Datei &quot;%1&quot; kann nicht gelesen werden: %2</source>
        <translation>The file &quot;%1&quot; cannot be read: %2</translation>
    </message>
    <message>
        <source>Die Datei &quot;%1&quot; kann nicht geschrieben werden: %2</source>
        <translation>The file &quot;%1&quot; cannot be written: %2</translation>
    </message>
</context>
<context>
    <name>TextLabel</name>
    <message>
        <source>Der Text hat %1 Zeichen; ein Text darf höchstens %2 Zeichen lang sein.</source>
        <translation>The text has %1 characters; a text may be at most %2 characters long.
</translation>
    </message>
</context>
<context>
    <name>TracedAreas</name>
    <message>
        <source>Der Umriss hat %1 Punkte; eine Messung kann höchstens %2 haben. Eine kleinere Toleranz umfährt weniger.</source>
        <translation>The outline has %1 points; a measurement can have at most %2. A smaller tolerance traces less.</translation>
    </message>
</context>
<context>
    <name>TracingOptionsBar</name>
    <message>
        <source>4er-Nachbarschaft</source>
        <translation>4-connected</translation>
    </message>
    <message>
        <source>8er-Nachbarschaft</source>
        <translation>8-connected</translation>
    </message>
    <message>
        <source>Legacy</source>
        <translation>Legacy</translation>
    </message>
    <message>
        <source>Toleranz:</source>
        <translation>Tolerance:</translation>
    </message>
    <message>
        <source>Abweichung vom angeklickten Wert, die noch zum Objekt gehört: 0 bis 255, bei 16-Bit-Bildern in deren Werten</source>
        <translation>How far from the clicked value a pixel still belongs to the object: 0 to 255, on 16-bit pictures in their own values</translation>
    </message>
    <message>
        <source>Modus:</source>
        <translation>Mode:</translation>
    </message>
    <message>
        <source>Kontur glätten</source>
        <translation>Smooth outline</translation>
    </message>
    <message>
        <source>Umrisse in Schritten von 1 Pixel mit gleitendem Mittel über drei Punkte statt der Pixelkanten</source>
        <translation>Outlines in steps of 1 pixel with a running mean over three points instead of the pixel edges</translation>
    </message>
</context>
<context>
    <name>TracingOptionsFile</name>
    <message>
        <source>Die Datei des Zauberstabs &quot;%1&quot; konnte nicht vollständig gelesen werden; für diese Zeilen gilt, was bisher galt:
%2</source>
        <translation>The wand&apos;s file &quot;%1&quot; could not be read completely; these lines keep what held before:
%2</translation>
    </message>
</context>
<context>
    <name>TypedCell</name>
    <message>
        <source>Spalte „%1“, Zeile %2: „%3“ ist %4.</source>
        <translation>Column “%1”, row %2: “%3” is %4.</translation>
    </message>
    <message>
        <source>keine ganze Zahl</source>
        <translation>not a whole number</translation>
    </message>
    <message>
        <source>keine Zahl</source>
        <translation>not a number</translation>
    </message>
    <message>
        <source>länger als %1 Zeichen</source>
        <translation>longer than %1 characters</translation>
    </message>
</context>
<context>
    <name>WorkProgress</name>
    <message>
        <source>Fortschritt</source>
        <translation>Progress</translation>
    </message>
    <message>
        <source>Bitte warten</source>
        <translation>Please wait</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
</context>
</TS>
