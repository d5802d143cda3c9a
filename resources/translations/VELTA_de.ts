<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>AboutToolWindow</name>
    <message>
        <source>About</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Welcome to the Lumivo software</source>
        <translation>Willkommen bei der Lumivo-Software</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Website : </source>
        <translation>Website: </translation>
    </message>
    <message>
        <source>Email : </source>
        <translation>E-Mail: </translation>
    </message>
    <message>
        <source>support@corvane.example</source>
        <translation>support@corvane.example</translation>
    </message>
    <message>
        <source>mailto:support@corvane.example</source>
        <translation>mailto:support@corvane.example</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Copyright (C) Corvane. All rights reserved.</source>
        <translation>© Corvane. Alle Rechte vorbehalten.</translation>
    </message>
    <message>
        <source>www.corvane.example</source>
        <translation>www.corvane.example</translation>
    </message>
    <message>
        <source>https://www.corvane.example/</source>
        <translation>https://www.corvane.example/</translation>
    </message>
    <message>
        <source>Tel : +1 555 0100</source>
        <translation>Tel.: +1 555 0100</translation>
    </message>
</context>
<context>
    <name>CameraNotices</name>
    <message>
        <source>The camera is in use by another program. Close that program; the camera is shown as soon as it is free.</source>
        <translation>Die Kamera wird von einem anderen Programm verwendet. Schließen Sie dieses Programm; das Kamerabild erscheint, sobald die Kamera frei ist.</translation>
    </message>
    <message>
        <source>You have no access to the camera. Add your user to the &quot;video&quot; group (for example: sudo usermod -aG video $USER), then log out and in again.</source>
        <translation>Sie haben keinen Zugriff auf die Kamera. Fügen Sie Ihren Benutzer der Gruppe &quot;video&quot; hinzu (zum Beispiel: sudo usermod -aG video $USER) und melden Sie sich dann ab und wieder an.</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Kamera</translation>
    </message>
    <message>
        <source>A camera other than a document camera is connected. To use it, open Settings in the side panel and choose it under &quot;Camera&quot;.</source>
        <translation>Eine andere Kamera als eine Dokumentenkamera ist angeschlossen. Um sie zu verwenden, öffnen Sie in der Seitenleiste Einstellungen und wählen Sie sie unter &quot;Kamera&quot;.</translation>
    </message>
</context>
<context>
    <name>CaptureCommands</name>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Please select a folder first.</source>
        <translation>Bitte wählen Sie zuerst einen Ordner aus.</translation>
    </message>
    <message>
        <source>No printers found on this system.</source>
        <translation>Auf diesem System wurde kein Drucker gefunden.</translation>
    </message>
    <message>
        <source>Snapshot</source>
        <translation>Schnappschuss</translation>
    </message>
    <message>
        <source>No snapshot was taken: there is no picture to take.</source>
        <translation>Es wurde kein Schnappschuss aufgenommen: Es wird kein Bild angezeigt.</translation>
    </message>
    <message>
        <source>The snapshot %1 could not be saved: %2.</source>
        <translation>Der Schnappschuss %1 konnte nicht gespeichert werden: %2.</translation>
    </message>
    <message>
        <source>No snapshot was taken: no camera is connected.</source>
        <translation>Es wurde kein Schnappschuss aufgenommen: Keine Kamera ist angeschlossen.</translation>
    </message>
    <message>
        <source>The snapshot %1 could not be saved: %2. The continuous snapshots have stopped; the earlier ones are kept.</source>
        <translation>Der Schnappschuss %1 konnte nicht gespeichert werden: %2. Die Serie wurde beendet; die früheren Schnappschüsse bleiben erhalten.</translation>
    </message>
    <message>
        <source>Recording</source>
        <translation>Aufnahme</translation>
    </message>
    <message>
        <source>The recording could not start: %1.</source>
        <translation>Die Aufnahme konnte nicht beginnen: %1.</translation>
    </message>
    <message>
        <source>there is no room left on the disk</source>
        <translation>auf dem Datenträger ist kein Platz mehr frei</translation>
    </message>
    <message>
        <source>the recording folder cannot be written to</source>
        <translation>in den Aufnahmeordner kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>the picture or the sound could not be recorded</source>
        <translation>Bild oder Ton konnten nicht aufgenommen werden</translation>
    </message>
    <message>
        <source>Nothing had been recorded yet.</source>
        <translation>Es war noch nichts aufgenommen.</translation>
    </message>
    <message>
        <source>What was recorded until then is in %1. It will be repaired the next time the program starts.</source>
        <translation>Was bis dahin aufgenommen wurde, ist in %1. Die Datei wird beim nächsten Start des Programms repariert.</translation>
    </message>
    <message>
        <source>The recording stopped: %1.</source>
        <translation>Die Aufnahme wurde beendet: %1.</translation>
    </message>
    <message>
        <source>These recordings were cut off last time and have been repaired:
%1</source>
        <translation>Diese Aufnahmen wurden beim letzten Mal abgebrochen und sind repariert worden:
%1</translation>
    </message>
</context>
<context>
    <name>ColorToolWindow</name>
    <message>
        <source>%1 px</source>
        <translation>%1 px</translation>
    </message>
    <message>
        <source>No fill</source>
        <translation>Keine Füllung</translation>
    </message>
</context>
<context>
    <name>DrawStyle</name>
    <message>
        <source>Black</source>
        <translation>Schwarz</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rot</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Gelb</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Blau</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Weiß</translation>
    </message>
</context>
<context>
    <name>EffectToolWindow</name>
    <message>
        <source>Color Effect</source>
        <translation>Farbeffekt</translation>
    </message>
</context>
<context>
    <name>FilmBar</name>
    <message>
        <source>Open film</source>
        <translation>Video öffnen</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Abspielen</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Backward</source>
        <translation>Zurückspulen</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Vorspulen</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Lautstärke</translation>
    </message>
</context>
<context>
    <name>LessonPdfCommand</name>
    <message>
        <source>PDF of the lesson</source>
        <translation>PDF der Stunde</translation>
    </message>
    <message>
        <source>A PDF is being made. You will be told when it is ready.</source>
        <translation>Ein PDF wird gerade erstellt. Sie werden benachrichtigt, sobald es fertig ist.</translation>
    </message>
    <message>
        <source>There are no pictures for a PDF: open a folder of pictures first.</source>
        <translation>Es gibt keine Bilder für ein PDF: Öffnen Sie zuerst einen Ordner mit Bildern.</translation>
    </message>
    <message>
        <source>There are no snapshots of today for a PDF.</source>
        <translation>Es gibt keine Schnappschüsse von heute für ein PDF.</translation>
    </message>
    <message>
        <source>Please choose a folder for snapshots in the settings first.</source>
        <translation>Bitte wählen Sie zuerst in den Einstellungen einen Ordner für Schnappschüsse.</translation>
    </message>
    <message>
        <source>The PDF %1 could not be saved: %2.</source>
        <translation>Das PDF %1 konnte nicht gespeichert werden: %2.</translation>
    </message>
    <message>
        <source>The PDF is saved as
%1
Pictures in it: %2</source>
        <translation>Das PDF ist gespeichert als
%1
Bilder darin: %2</translation>
    </message>
    <message>
        <source>Pictures that could not be read and were left out: %1</source>
        <translation>Nicht lesbare und ausgelassene Bilder: %1</translation>
    </message>
</context>
<context>
    <name>LessonPdfWriter</name>
    <message>
        <source>none of the pictures could be read</source>
        <translation>keines der Bilder konnte gelesen werden</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Live</source>
        <translation>Live-Bild</translation>
    </message>
    <message>
        <source>Film</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>Photograph</source>
        <translation>Fotos</translation>
    </message>
    <message>
        <source>Whiteboard</source>
        <translation>Tafel</translation>
    </message>
    <message>
        <source>Show the camera</source>
        <translation>Kamerabild zeigen</translation>
    </message>
    <message>
        <source>Play films</source>
        <translation>Videos abspielen</translation>
    </message>
    <message>
        <source>Show photographs</source>
        <translation>Fotos zeigen</translation>
    </message>
    <message>
        <source>Draw on a whiteboard</source>
        <translation>Auf der Tafel zeichnen</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Record video</source>
        <translation>Video aufnehmen</translation>
    </message>
    <message>
        <source>Hide the tools</source>
        <translation>Werkzeuge ausblenden</translation>
    </message>
    <message>
        <source>Show the tools</source>
        <translation>Werkzeuge einblenden</translation>
    </message>
    <message>
        <source>Connect a document camera</source>
        <translation>Schließen Sie eine Dokumentenkamera an</translation>
    </message>
    <message>
        <source>Open a film</source>
        <translation>Video öffnen</translation>
    </message>
    <message>
        <source>Open a folder of pictures</source>
        <translation>Bilderordner öffnen</translation>
    </message>
    <message>
        <source>Document Camera</source>
        <translation>Dokumentenkamera</translation>
    </message>
</context>
<context>
    <name>MaskToolWindow</name>
    <message>
        <source>Effect</source>
        <translation>Effekt</translation>
    </message>
    <message>
        <source>Circle spotlight</source>
        <translation>Runder Lichtkegel</translation>
    </message>
    <message>
        <source>Rectangle spotlight</source>
        <translation>Rechteckiger Lichtkegel</translation>
    </message>
    <message>
        <source>Cover the left half</source>
        <translation>Linke Hälfte abdecken</translation>
    </message>
    <message>
        <source>Cover the top half</source>
        <translation>Obere Hälfte abdecken</translation>
    </message>
</context>
<context>
    <name>NoticeWindow</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>OSDProcessor</name>
    <message>
        <source>Color</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>B &amp; W</source>
        <translation>S/W</translation>
    </message>
    <message>
        <source>Negative</source>
        <translation>Negativ</translation>
    </message>
    <message>
        <source>Mosaic</source>
        <translation>Mosaik</translation>
    </message>
    <message>
        <source>Best fit</source>
        <translation>Ganz</translation>
    </message>
    <message>
        <source>Frames: %1</source>
        <translation>Bilder: %1</translation>
    </message>
</context>
<context>
    <name>Panel</name>
    <message>
        <source>%1: fold or open</source>
        <translation>%1: ein- oder ausklappen</translation>
    </message>
</context>
<context>
    <name>PanelActions</name>
    <message>
        <source>Width</source>
        <translation>Breite</translation>
    </message>
    <message>
        <source>Line Width</source>
        <translation>Linienstärke</translation>
    </message>
    <message>
        <source>Line Color</source>
        <translation>Linienfarbe</translation>
    </message>
    <message>
        <source>Fill Color</source>
        <translation>Füllfarbe</translation>
    </message>
    <message>
        <source>Annotate</source>
        <translation>Zeichnen</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Linie</translation>
    </message>
    <message>
        <source>Rectangle</source>
        <translation>Rechteck</translation>
    </message>
    <message>
        <source>Freehand</source>
        <translation>Freihand</translation>
    </message>
    <message>
        <source>Circle</source>
        <translation>Kreis</translation>
    </message>
    <message>
        <source>Arrow</source>
        <translation>Pfeil</translation>
    </message>
    <message>
        <source>Triangle</source>
        <translation>Dreieck</translation>
    </message>
    <message>
        <source>Eraser</source>
        <translation>Radierer</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Erase all</source>
        <translation>Alles löschen</translation>
    </message>
    <message>
        <source>Clip image</source>
        <translation>Ausschnitt kopieren</translation>
    </message>
    <message>
        <source>Hand</source>
        <translation>Verschieben</translation>
    </message>
    <message>
        <source>Fill background</source>
        <translation>Hintergrund füllen</translation>
    </message>
    <message>
        <source>Mask</source>
        <translation>Maske</translation>
    </message>
    <message>
        <source>Effect</source>
        <translation>Effekt</translation>
    </message>
    <message>
        <source>Adjust</source>
        <translation>Anpassen</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>Verkleinern</translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation>Vergrößern</translation>
    </message>
    <message>
        <source>Reset zoom</source>
        <translation>Zoom zurücksetzen</translation>
    </message>
    <message>
        <source>Auto focus</source>
        <translation>Autofokus</translation>
    </message>
    <message>
        <source>Brightness down</source>
        <translation>Dunkler</translation>
    </message>
    <message>
        <source>Brightness up</source>
        <translation>Heller</translation>
    </message>
    <message>
        <source>Rotate</source>
        <translation>Drehen</translation>
    </message>
    <message>
        <source>Freeze</source>
        <translation>Standbild</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Aufnahme</translation>
    </message>
    <message>
        <source>Record video</source>
        <translation>Video aufnehmen</translation>
    </message>
    <message>
        <source>Take snapshot</source>
        <translation>Schnappschuss</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>Background Color</source>
        <translation>Hintergrundfarbe</translation>
    </message>
</context>
<context>
    <name>PhotographBar</name>
    <message>
        <source>Open folder</source>
        <translation>Ordner öffnen</translation>
    </message>
    <message>
        <source>Previous picture</source>
        <translation>Vorheriges Bild</translation>
    </message>
    <message>
        <source>Slide show</source>
        <translation>Diaschau</translation>
    </message>
    <message>
        <source>Next picture</source>
        <translation>Nächstes Bild</translation>
    </message>
    <message>
        <source>Thumbnails</source>
        <translation>Miniaturen</translation>
    </message>
    <message>
        <source>Slide show interval</source>
        <translation>Bildwechsel-Intervall</translation>
    </message>
    <message>
        <source>Seconds between pictures</source>
        <translation>Sekunden zwischen den Bildern</translation>
    </message>
</context>
<context>
    <name>PrintToolWindow</name>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>Print the picture shown</source>
        <translation>Das angezeigte Bild drucken</translation>
    </message>
    <message>
        <source>Make a PDF of the lesson: today&apos;s snapshots, or in Photograph mode the pictures of the open folder</source>
        <translation>Ein PDF der Stunde erstellen: die heutigen Schnappschüsse oder im Fotomodus die Bilder des geöffneten Ordners</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Freehand</source>
        <translation>Freihand</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Linie</translation>
    </message>
    <message>
        <source>Arrow</source>
        <translation>Pfeil</translation>
    </message>
    <message>
        <source>Rectangle</source>
        <translation>Rechteck</translation>
    </message>
    <message>
        <source>Circle</source>
        <translation>Kreis</translation>
    </message>
    <message>
        <source>Triangle</source>
        <translation>Dreieck</translation>
    </message>
    <message>
        <source>Eraser</source>
        <translation>Radierer</translation>
    </message>
</context>
<context>
    <name>SettingsToolWindow</name>
    <message>
        <source>Setting</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Flicker</source>
        <translation>Netzfrequenz</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>Auflösung</translation>
    </message>
    <message>
        <source>Capture</source>
        <translation>Fotomodus</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Intervall</translation>
    </message>
    <message>
        <source>Save as</source>
        <translation>Fotoordner</translation>
    </message>
    <message>
        <source>Recording</source>
        <translation>Videoordner</translation>
    </message>
    <message>
        <source>RecordingSave</source>
        <translation>Videoordner</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Durchsuchen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Single</source>
        <translation>Einzelbild</translation>
    </message>
    <message>
        <source>Continuous</source>
        <translation>Serie</translation>
    </message>
    <message>
        <source>sec</source>
        <translation>Sek.</translation>
    </message>
    <message>
        <source>min</source>
        <translation>Min.</translation>
    </message>
    <message>
        <source>hr</source>
        <translation>Std.</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>Frage</translation>
    </message>
    <message>
        <source>Using a recording resolution of %1x%2 may cause low framerate when the PC isn&apos;t powerful. Continue?</source>
        <translation>Eine Aufnahmeauflösung von %1x%2 kann auf einem leistungsschwachen PC zu einer niedrigen Bildrate führen. Fortfahren?</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Automatisch</translation>
    </message>
    <message>
        <source>Document camera</source>
        <translation>Dokumentkamera</translation>
    </message>
    <message>
        <source>Any camera</source>
        <translation>Jede Kamera</translation>
    </message>
    <message>
        <source>Chosen camera</source>
        <translation>Ihre Kamera</translation>
    </message>
    <message>
        <source>The camera chosen before; it is not plugged in now.</source>
        <translation>Die zuvor gewählte Kamera; sie ist gerade nicht angeschlossen.</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Kamera</translation>
    </message>
</context>
<context>
    <name>SideBySideCommand</name>
    <message>
        <source>Photograph beside the camera&apos;s picture</source>
        <translation>Foto neben dem Kamerabild</translation>
    </message>
    <message>
        <source>Side by side</source>
        <translation>Nebeneinander</translation>
    </message>
    <message>
        <source>The picture %1 could not be read.</source>
        <translation>Das Bild %1 konnte nicht gelesen werden.</translation>
    </message>
</context>
<context>
    <name>SideBySideToolWindow</name>
    <message>
        <source>Side by side</source>
        <translation>Nebeneinander</translation>
    </message>
    <message>
        <source>Frozen copy</source>
        <translation>Standbild-Kopie</translation>
    </message>
    <message>
        <source>The camera&apos;s picture beside a frozen copy of itself</source>
        <translation>Das Kamerabild neben einer Standbild-Kopie seiner selbst</translation>
    </message>
    <message>
        <source>Photograph…</source>
        <translation>Foto…</translation>
    </message>
    <message>
        <source>The camera&apos;s picture beside a photograph</source>
        <translation>Das Kamerabild neben einem Foto</translation>
    </message>
    <message>
        <source>Single view</source>
        <translation>Einzelansicht</translation>
    </message>
    <message>
        <source>The camera&apos;s picture alone</source>
        <translation>Nur das Kamerabild</translation>
    </message>
</context>
<context>
    <name>StyleWindow</name>
    <message>
        <source>Minimize</source>
        <translation>Minimieren</translation>
    </message>
    <message>
        <source>Maximize</source>
        <translation>Maximieren</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>TextToolWindow</name>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Farbe</translation>
    </message>
</context>
<context>
    <name>TimeLapseToolWindow</name>
    <message>
        <source>Time-lapse</source>
        <translation>Zeitraffer</translation>
    </message>
    <message>
        <source>Interval</source>
        <translation>Intervall</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
</context>
<context>
    <name>ToolWindow</name>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
</context>
</TS>
