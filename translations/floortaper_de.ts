<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AboutText</name>
    <message>
        <source>Records a dance caller&apos;s evening into numbered MP3 files.</source>
        <translation>Nimmt den Abend eines Callers in nummerierten MP3-Dateien auf.</translation>
    </message>
    <message>
        <source>Using LAME MP3 encoder</source>
        <translation>Mit dem MP3-Encoder LAME</translation>
    </message>
    <message>
        <source>LAME version %1</source>
        <translation>LAME-Version %1</translation>
    </message>
</context>
<context>
    <name>ClipMark</name>
    <message>
        <source>no clips</source>
        <translation>nicht übersteuert</translation>
    </message>
    <message numerus="yes">
        <source>clipped once</source>
        <translation>
            <numerusform>einmal übersteuert</numerusform>
            <numerusform>%n-mal übersteuert</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>clipped %n times</source>
        <translation>
            <numerusform>%n-mal übersteuert</numerusform>
            <numerusform>%n-mal übersteuert</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Show these options and exit.</source>
        <translation>Diese Optionen zeigen und beenden.</translation>
    </message>
    <message>
        <source>Show the version and exit.</source>
        <translation>Die Version zeigen und beenden.</translation>
    </message>
    <message>
        <source>Records a dance caller&apos;s evening into numbered MP3 files.</source>
        <translation>Nimmt den Abend eines Callers in nummerierten MP3-Dateien auf.</translation>
    </message>
</context>
<context>
    <name>EveningText</name>
    <message>
        <source>Playing through %1 %2 of %3</source>
        <translation>Spielt über %1 %2 von %3</translation>
    </message>
</context>
<context>
    <name>FileNames</name>
    <message>
        <source>Type a name, not only spaces</source>
        <translation>Einen Namen eingeben, nicht nur Leerzeichen</translation>
    </message>
    <message>
        <source>No / \ or .. in a file name</source>
        <translation>Kein / \ oder .. im Dateinamen</translation>
    </message>
    <message>
        <source>Too long for a file name</source>
        <translation>Zu lang für einen Dateinamen</translation>
    </message>
</context>
<context>
    <name>FreeSpaceWatch</name>
    <message>
        <source>Only %1 of recording fit into %2. Free some space or choose another Save to folder.</source>
        <translation>In %2 passen nur noch %1 Aufnahme. Platz schaffen oder einen anderen Speicherordner wählen.</translation>
    </message>
</context>
<context>
    <name>GapWatch</name>
    <message>
        <source> The computer was asleep.</source>
        <translation> Der Computer war im Ruhezustand.</translation>
    </message>
    <message>
        <source> The sound service dropped it.</source>
        <translation> Der Sound-Dienst hat ihn verworfen.</translation>
    </message>
    <message>
        <source> The disk was too slow to take it.</source>
        <translation> Der Datenträger war zu langsam.</translation>
    </message>
    <message>
        <source>%1 s of sound were lost in %2 at %3.%4</source>
        <translation>%1 s Ton gingen in %2 bei %3 verloren.%4</translation>
    </message>
    <message>
        <source>The recording goes on in the same file.</source>
        <translation>Die Aufnahme geht in derselben Datei weiter.</translation>
    </message>
</context>
<context>
    <name>HelpUrl</name>
    <message>
        <source>Floortaper.html</source>
        <extracomment>The file name of the caller&apos;s guide in this language, which sits beside the program.</extracomment>
        <translation>Floortaper_de.html</translation>
    </message>
</context>
<context>
    <name>InputWatch</name>
    <message>
        <source>Input back at %1</source>
        <translation>Eingang wieder da um %1</translation>
    </message>
    <message>
        <source>No audio input device is connected. Connect one, then close this window and press Record again.</source>
        <translation>Kein Audio-Eingabegerät angeschlossen. Eines anschließen, dann dieses Fenster schließen und wieder auf Aufnehmen drücken.</translation>
    </message>
    <message>
        <source>Audio input device %1 not found. Recording starts as soon as it is there.</source>
        <translation>Audio-Eingabegerät %1 nicht gefunden. Die Aufnahme beginnt, sobald es da ist.</translation>
    </message>
    <message>
        <source>Audio input device %1 not found. Press Start Recording now and it starts as soon as the device is there.</source>
        <translation>Audio-Eingabegerät %1 nicht gefunden. Jetzt auf Starten drücken, dann beginnt sie, sobald das Gerät da ist.</translation>
    </message>
    <message>
        <source>Audio input device %1 stopped. Plug it back in: the recording goes on by itself in the next file.</source>
        <translation>Audio-Eingabegerät %1 ist ausgefallen. Wieder einstecken: Die Aufnahme geht von selbst in der nächsten Datei weiter.</translation>
    </message>
    <message>
        <source>Audio input device %1 stopped. Plug it back in, then press Start Recording.</source>
        <translation>Audio-Eingabegerät %1 ist ausgefallen. Wieder einstecken, dann auf Starten drücken.</translation>
    </message>
    <message>
        <source>%1 is muted in the sound settings: nothing is being recorded. Unmute it there.</source>
        <translation>%1 ist in den Klangeinstellungen stummgeschaltet: Es wird nichts aufgenommen. Dort die Stummschaltung aufheben.</translation>
    </message>
    <message>
        <source>%1 is turned down to zero in the sound settings: nothing is being recorded. Turn it up there.</source>
        <translation>%1 ist in den Klangeinstellungen auf null gedreht: Es wird nichts aufgenommen. Dort lauter stellen.</translation>
    </message>
    <message>
        <source>Input turned up at %1</source>
        <translation>Eingang wieder lauter um %1</translation>
    </message>
    <message>
        <source>Input unmuted at %1</source>
        <translation>Stummschaltung aufgehoben um %1</translation>
    </message>
</context>
<context>
    <name>LevelsMeasurement</name>
    <message>
        <source>Start Level %1, Stop Level %2</source>
        <translation>Startpegel %1, Stopppegel %2</translation>
    </message>
    <message>
        <source>Listening to the hall: leave it as it is between tips</source>
        <translation>Der Saal wird gemessen: ihn so lassen, wie er zwischen den Tips ist</translation>
    </message>
    <message>
        <source>Now call as you would, for about %1 seconds</source>
        <translation>Jetzt etwa %1 Sekunden lang callen wie sonst auch</translation>
    </message>
    <message>
        <source>The hall reads %1, your calling %2. Start Level %3, Stop Level %4.</source>
        <translation>Saal: %1, Calling: %2. Startpegel %3, Stopppegel %4.</translation>
    </message>
    <message>
        <source>Your calling is not clearly louder than the hall: move the microphone closer or turn the level up.</source>
        <translation>Das Calling ist nicht deutlich lauter als der Saal: das Mikrofon näher heranholen oder den Pegel aufdrehen.</translation>
    </message>
    <message>
        <source>Your calling does not stay above the hall for the Start Time: set a shorter Start Time in Settings, or move the microphone closer.</source>
        <translation>Das Calling hält sich keine Startzeit lang über dem Saal: die Startzeit in den Einstellungen kürzen oder näher ans Mikrofon gehen.</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Floortaper</source>
        <translation>Floortaper</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>The File Name must not contain / or \ or .., nor be only spaces: it starts the names of the files in the Save to folder. Change it and press Record again.</source>
        <translation>Der Dateiname darf weder / noch \ noch .. enthalten und nicht nur aus Leerzeichen bestehen: Mit ihm beginnen die Namen der Dateien im Speicherordner. Ihn ändern und wieder auf Aufnehmen drücken.</translation>
    </message>
    <message>
        <source>About Floortaper</source>
        <translation>Über Floortaper</translation>
    </message>
    <message>
        <source>No web browser could be started to show the guide. Open %1 in a web browser.</source>
        <translation>Es ließ sich kein Webbrowser starten, um die Anleitung zu zeigen. %1 in einem Webbrowser öffnen.</translation>
    </message>
    <message>
        <source>A year has four digits</source>
        <translation>Ein Jahr hat vier Ziffern</translation>
    </message>
    <message>
        <source>Failed to load libmp3lame library</source>
        <translation>Die Bibliothek libmp3lame ließ sich nicht laden</translation>
    </message>
    <message>
        <source>Cannot initialize libmp3lame library</source>
        <translation>Die Bibliothek libmp3lame lässt sich nicht einrichten</translation>
    </message>
</context>
<context>
    <name>MainWindowForm</name>
    <message>
        <source>Floortaper</source>
        <translation>Floortaper</translation>
    </message>
    <message>
        <source>&amp;Record</source>
        <translation>Au&amp;fnehmen</translation>
    </message>
    <message>
        <source>Output filename (3 digit number and .mp3 will be appended)</source>
        <translation>Name der Aufnahmedateien (eine dreistellige Nummer und .mp3 werden angehängt)</translation>
    </message>
    <message>
        <source>&amp;File Name</source>
        <translation>&amp;Dateiname</translation>
    </message>
    <message>
        <source>nnn.mp3</source>
        <translation>nnn.mp3</translation>
    </message>
    <message>
        <source>File Name check</source>
        <translation>Prüfung des Dateinamens</translation>
    </message>
    <message>
        <source>Year check</source>
        <translation>Prüfung des Jahres</translation>
    </message>
    <message>
        <source>Caller name</source>
        <translation>Name des Callers</translation>
    </message>
    <message>
        <source>&amp;Artist</source>
        <translation>&amp;Interpret</translation>
    </message>
    <message>
        <source>Dance (club or convention)</source>
        <translation>Tanz (Club oder Convention)</translation>
    </message>
    <message>
        <source>Al&amp;bum</source>
        <translation>Al&amp;bum</translation>
    </message>
    <message>
        <source>Level or other info</source>
        <translation>Level oder andere Angaben</translation>
    </message>
    <message>
        <source>&amp;Comment</source>
        <translation>&amp;Kommentar</translation>
    </message>
    <message>
        <source>4 digit year</source>
        <translation>Jahr, vierstellig</translation>
    </message>
    <message>
        <source>&amp;Year</source>
        <translation>&amp;Jahr</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Optionen</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Settings</source>
        <translation>&amp;Einstellungen</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>Ü&amp;ber</translation>
    </message>
</context>
<context>
    <name>MeterBar</name>
    <message>
        <source>silent</source>
        <translation>still</translation>
    </message>
    <message>
        <source>, %1 at %2</source>
        <translation>, %1 bei %2</translation>
    </message>
</context>
<context>
    <name>Mp3Decoder</name>
    <message>
        <source>Cannot open %1: %2</source>
        <translation>%1 lässt sich nicht öffnen: %2</translation>
    </message>
    <message>
        <source>Cannot decode %1: the MP3 decoder did not start</source>
        <translation>%1 lässt sich nicht dekodieren: Der MP3-Decoder startete nicht</translation>
    </message>
    <message>
        <source>Cannot decode %1: %2</source>
        <translation>%1 lässt sich nicht dekodieren: %2</translation>
    </message>
</context>
<context>
    <name>NumberedFiles</name>
    <message>
        <source>Unable to open MP3 stream
Check your settings.</source>
        <translation>Der MP3-Datenstrom lässt sich nicht öffnen.
Die Einstellungen prüfen.</translation>
    </message>
    <message>
        <source>Unable to open file. Check your File Name and Save to path.</source>
        <translation>Die Datei lässt sich nicht anlegen. Dateinamen und Speicherordner prüfen.</translation>
    </message>
    <message>
        <source>Unable to write to file %1. Check the free space and the Save to path.</source>
        <translation>In die Datei %1 lässt sich nicht schreiben. Freien Platz und Speicherordner prüfen.</translation>
    </message>
    <message>
        <source>Unable to write the marks to file %1. The recording goes on, and the MP3 file gets its marks as chapters when it is finished.</source>
        <translation>Die Marken lassen sich nicht in die Datei %1 schreiben. Die Aufnahme geht weiter, und die MP3-Datei bekommt ihre Marken als Kapitel, wenn sie fertig ist.</translation>
    </message>
    <message>
        <source>Unable to write the title into file %1. Check that it is there and can be written to.</source>
        <translation>Der Titel lässt sich nicht in die Datei %1 schreiben. Prüfen, ob sie da ist und beschrieben werden darf.</translation>
    </message>
    <message>
        <source>The disk has taken nothing of file %1 for minutes. Until it does, the sound is lost, and each loss is marked. Check the Save to path.</source>
        <translation>Der Datenträger hat seit Minuten nichts von der Datei %1 angenommen. Bis er es wieder tut, geht der Ton verloren, und jeder Verlust wird markiert. Den Speicherordner prüfen.</translation>
    </message>
    <message>
        <source>Saving again since %1</source>
        <translation>Speichert wieder seit %1</translation>
    </message>
</context>
<context>
    <name>Player</name>
    <message>
        <source>The sound server has no output to play through</source>
        <translation>Der Sound-Server hat keinen Ausgang zum Abspielen</translation>
    </message>
    <message>
        <source>The output to play through is not there now</source>
        <translation>Der Ausgang zum Abspielen ist gerade nicht da</translation>
    </message>
    <message>
        <source>No sound server answers, and there is no sound output to play through</source>
        <translation>Kein Sound-Server antwortet, und es gibt keinen Ausgang zum Abspielen</translation>
    </message>
    <message>
        <source>The sound output stopped with an error</source>
        <translation>Der Ausgang ist mit einem Fehler stehen geblieben</translation>
    </message>
    <message>
        <source>The sound output %1 does not start</source>
        <translation>Der Ausgang %1 startet nicht</translation>
    </message>
</context>
<context>
    <name>PulseOutput</name>
    <message>
        <source>No sound output could be started</source>
        <translation>Kein Ausgang ließ sich starten</translation>
    </message>
    <message>
        <source>The sound server does not answer</source>
        <translation>Der Sound-Server antwortet nicht</translation>
    </message>
    <message>
        <source>The sound server went away</source>
        <translation>Der Sound-Server ist weg</translation>
    </message>
    <message>
        <source>Cannot play through %1</source>
        <translation>Abspielen über %1 nicht möglich</translation>
    </message>
    <message>
        <source>Playback through %1 stopped: the output went away</source>
        <translation>Abspielen über %1 beendet: Der Ausgang ist weg</translation>
    </message>
</context>
<context>
    <name>Record</name>
    <message>
        <source>Level</source>
        <translation>Pegel</translation>
    </message>
    <message>
        <source>&amp;Stop Recording</source>
        <translation>&amp;Stoppen</translation>
    </message>
    <message>
        <source>&amp;Start Recording</source>
        <translation>&amp;Starten</translation>
    </message>
    <message>
        <source>Level, %1</source>
        <translation>Pegel, %1</translation>
    </message>
    <message>
        <source>Start Level %1</source>
        <translation>Startpegel %1</translation>
    </message>
    <message>
        <source>Stop Level %1</source>
        <translation>Stopppegel %1</translation>
    </message>
</context>
<context>
    <name>RecordForm</name>
    <message>
        <source>Record</source>
        <translation>Aufnahme</translation>
    </message>
    <message>
        <source>Room left</source>
        <translation>Platz frei</translation>
    </message>
    <message>
        <source>Recording time the Save to folder has room for</source>
        <translation>Aufnahmezeit, für die der Speicherordner Platz hat</translation>
    </message>
    <message>
        <source>Clip mark</source>
        <translation>Übersteuerungsanzeige</translation>
    </message>
    <message>
        <source>Lights when the sound card clips: turn the input down at the mixer. Click to clear.</source>
        <translation>Leuchtet, wenn die Soundkarte übersteuert: den Eingang am Mischpult leiser stellen. Zum Löschen klicken.</translation>
    </message>
    <message>
        <source>Clip</source>
        <translation>Clip</translation>
    </message>
    <message>
        <source>Left channel Vu level and peak level meters</source>
        <translation>Pegel- und Spitzenanzeige des linken Kanals</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Links</translation>
    </message>
    <message>
        <source>Left level</source>
        <translation>Pegel links</translation>
    </message>
    <message>
        <source>Click to see sound activated recording level</source>
        <translation>Klicken, um den Pegel der pegelgesteuerten Aufnahme zu sehen</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Pegel</translation>
    </message>
    <message>
        <source>Left peak</source>
        <translation>Spitze links</translation>
    </message>
    <message>
        <source>Peak</source>
        <translation>Spitze</translation>
    </message>
    <message>
        <source>Right channel Vu level and peak level meters</source>
        <translation>Pegel- und Spitzenanzeige des rechten Kanals</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Rechts</translation>
    </message>
    <message>
        <source>Right level</source>
        <translation>Pegel rechts</translation>
    </message>
    <message>
        <source>Right peak</source>
        <translation>Spitze rechts</translation>
    </message>
    <message>
        <source>Recording level (0-100%)</source>
        <translation>Aufnahmepegel (0–100 %)</translation>
    </message>
    <message>
        <source>Recording level</source>
        <translation>Aufnahmepegel</translation>
    </message>
    <message>
        <source>Recording level (dB)</source>
        <translation>Aufnahmepegel (dB)</translation>
    </message>
    <message>
        <source>0.0dB</source>
        <translation>0.0dB</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Zustand</translation>
    </message>
    <message>
        <source>Waiting to record</source>
        <translation>Bereit zur Aufnahme</translation>
    </message>
    <message>
        <source>Input</source>
        <translation>Eingang</translation>
    </message>
    <message>
        <source>Last recording</source>
        <translation>Letzte Aufnahme</translation>
    </message>
    <message>
        <source>Duration and peak dB level of current (or last completed) recording</source>
        <translation>Dauer und Spitzenpegel in dB der laufenden (oder zuletzt beendeten) Aufnahme</translation>
    </message>
    <message>
        <source>Last:</source>
        <translation>Zuletzt:</translation>
    </message>
    <message>
        <source>Clips, lost sound and marks</source>
        <translation>Übersteuerungen, verlorener Ton und Marken</translation>
    </message>
    <message>
        <source>Clips, lost sound and marks in the current (or last completed) recording</source>
        <translation>Übersteuerungen, verlorener Ton und Marken der laufenden (oder zuletzt beendeten) Aufnahme</translation>
    </message>
    <message>
        <source>&amp;Start Recording</source>
        <translation>&amp;Starten</translation>
    </message>
    <message>
        <source>Marks this moment of the recording, to find it again later</source>
        <translation>Markiert diesen Moment der Aufnahme, um ihn später wiederzufinden</translation>
    </message>
    <message>
        <source>&amp;Mark</source>
        <translation>&amp;Marke</translation>
    </message>
    <message>
        <source>Goes on in the next file without a gap</source>
        <translation>Geht ohne Lücke in der nächsten Datei weiter</translation>
    </message>
    <message>
        <source>&amp;New File</source>
        <translation>&amp;Neue Datei</translation>
    </message>
    <message>
        <source>Shows the evening&apos;s recordings, to name them, play them and open their folder</source>
        <translation>Zeigt die Aufnahmen des Abends, um sie zu benennen, abzuspielen und ihren Ordner zu öffnen</translation>
    </message>
    <message>
        <source>&amp;Tonight</source>
        <translation>&amp;Heute Abend</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Levels</source>
        <translation>Pegel</translation>
    </message>
    <message>
        <source>The levels at which the sound starts and stops a recording, marked on the level bars</source>
        <translation>Die Pegel, bei denen der Ton eine Aufnahme startet und stoppt, auf den Pegelbalken markiert</translation>
    </message>
    <message>
        <source>Measures the hall and your calling, and suggests a Start and a Stop Level</source>
        <translation>Misst den Saal und das Calling und schlägt einen Start- und einen Stopppegel vor</translation>
    </message>
    <message>
        <source>Set &amp;Levels</source>
        <translation>&amp;Pegel einstellen</translation>
    </message>
    <message>
        <source>Keeps the levels suggested, in the settings as well</source>
        <translation>Übernimmt die vorgeschlagenen Pegel, auch in die Einstellungen</translation>
    </message>
    <message>
        <source>&amp;Use These Levels</source>
        <translation>&amp;Diese Pegel nehmen</translation>
    </message>
    <message>
        <source>Keeps the levels as they were</source>
        <translation>Lässt die Pegel, wie sie waren</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>Abbre&amp;chen</translation>
    </message>
</context>
<context>
    <name>RecordStatus</name>
    <message>
        <source>Room for %1</source>
        <translation>Platz für %1</translation>
    </message>
    <message>
        <source>Last: %1 %2</source>
        <translation>Zuletzt: %1 %2</translation>
    </message>
    <message>
        <source>Writing the recording to the disk</source>
        <translation>Die Aufnahme wird auf den Datenträger geschrieben</translation>
    </message>
    <message>
        <source>Not saving: MP3 encoder missing</source>
        <translation>Speichert nicht: MP3-Encoder fehlt</translation>
    </message>
    <message>
        <source>Not saving: MP3 settings refused</source>
        <translation>Speichert nicht: MP3-Einstellungen abgelehnt</translation>
    </message>
    <message>
        <source>Not saving: cannot create file %1</source>
        <translation>Speichert nicht: Datei %1 lässt sich nicht anlegen</translation>
    </message>
    <message>
        <source>Not saving: cannot write file %1</source>
        <translation>Speichert nicht: Datei %1 lässt sich nicht schreiben</translation>
    </message>
    <message>
        <source>Not saving: the disk is too slow for file %1</source>
        <translation>Speichert nicht: Datenträger zu langsam für Datei %1</translation>
    </message>
    <message>
        <source>Recording track %1 %2</source>
        <translation>Nimmt Track %1 auf: %2</translation>
    </message>
    <message>
        <source>Waiting to go on in track %1</source>
        <translation>Wartet, um in Track %1 weiterzumachen</translation>
    </message>
    <message>
        <source>Waiting to record track %1</source>
        <translation>Bereit für Track %1</translation>
    </message>
    <message>
        <source>%1 (%2 left)</source>
        <translation>%1 (noch %2)</translation>
    </message>
    <message>
        <source>No audio input device</source>
        <translation>Kein Audio-Eingabegerät</translation>
    </message>
    <message>
        <source>Input lost: waiting for %1</source>
        <translation>Eingang verloren: Wartet auf %1</translation>
    </message>
    <message>
        <source>Input turned down to zero: %1</source>
        <translation>Eingang auf null gedreht: %1</translation>
    </message>
    <message>
        <source>Input muted: %1</source>
        <translation>Eingang stummgeschaltet: %1</translation>
    </message>
    <message>
        <source>No sound at all from %1</source>
        <translation>Gar kein Ton von %1</translation>
    </message>
    <message>
        <source>from %1</source>
        <translation>von %1</translation>
    </message>
    <message numerus="yes">
        <source>%n clip</source>
        <translation>
            <numerusform>%n Übersteuerung</numerusform>
            <numerusform>%n Übersteuerungen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n clips</source>
        <translation>
            <numerusform>%n Übersteuerung</numerusform>
            <numerusform>%n Übersteuerungen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n gap, %1 s of sound lost</source>
        <translation>
            <numerusform>%n Lücke, %1 s Ton verloren</numerusform>
            <numerusform>%n Lücken, %1 s Ton verloren</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n gaps, %1 s of sound lost</source>
        <translation>
            <numerusform>%n Lücke, %1 s Ton verloren</numerusform>
            <numerusform>%n Lücken, %1 s Ton verloren</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n mark</source>
        <translation>
            <numerusform>%n Marke</numerusform>
            <numerusform>%n Marken</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n marks</source>
        <translation>
            <numerusform>%n Marke</numerusform>
            <numerusform>%n Marken</numerusform>
        </translation>
    </message>
    <message>
        <source>The hall stays above the Stop Level: press Set Levels</source>
        <translation>Der Saal bleibt über dem Stopppegel: auf Pegel einstellen drücken</translation>
    </message>
</context>
<context>
    <name>RecordingNote</name>
    <message>
        <source>Recovered %1 (%2) from the last run</source>
        <translation>%1 (%2) vom letzten Lauf wiederhergestellt</translation>
    </message>
</context>
<context>
    <name>RoomText</name>
    <message>
        <source>%1 s</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation>%1 min</translation>
    </message>
    <message>
        <source>%1 h %2 min</source>
        <translation>%1 h %2 min</translation>
    </message>
    <message>
        <source>%1 h</source>
        <translation>%1 h</translation>
    </message>
</context>
<context>
    <name>SaveFolderChoice</name>
    <message>
        <source>No such folder: OK makes it</source>
        <translation>Ordner fehlt: OK legt ihn an</translation>
    </message>
    <message>
        <source>Not there now</source>
        <translation>Gerade nicht da</translation>
    </message>
    <message>
        <source>Type the whole path, from /</source>
        <translation>Den ganzen Pfad eingeben, ab /</translation>
    </message>
    <message>
        <source>Cannot make this folder</source>
        <translation>Dieser Ordner lässt sich nicht anlegen</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>The desktop&apos;s default output</source>
        <translation>Standardausgang des Desktops</translation>
    </message>
    <message>
        <source>%1 (the input&apos;s own device)</source>
        <translation>%1 (Gerät des Eingangs)</translation>
    </message>
    <message>
        <source>%1 (not connected)</source>
        <translation>%1 (nicht angeschlossen)</translation>
    </message>
    <message>
        <source>Monitors of outputs</source>
        <translation>Monitore von Ausgängen</translation>
    </message>
    <message>
        <source> (not connected)</source>
        <translation> (nicht angeschlossen)</translation>
    </message>
</context>
<context>
    <name>SettingsForm</name>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Sound card to record from</source>
        <translation>Soundkarte, von der aufgenommen wird</translation>
    </message>
    <message>
        <source>Record From</source>
        <translation>Quelle</translation>
    </message>
    <message>
        <source>Input sample rate</source>
        <translation>Abtastrate des Eingangs</translation>
    </message>
    <message>
        <source>Sample Rate</source>
        <translation>Abtastrate</translation>
    </message>
    <message>
        <source>Input channels, 1=mono, 2=stereo</source>
        <translation>Kanäle des Eingangs, 1=Mono, 2=Stereo</translation>
    </message>
    <message>
        <source>Channels</source>
        <translation>Kanäle</translation>
    </message>
    <message>
        <source>Check for automatic sound activated recording using following parameters</source>
        <translation>Ankreuzen, damit die Aufnahme mit den folgenden Werten vom Pegel gestartet und gestoppt wird</translation>
    </message>
    <message>
        <source>Sound Activated</source>
        <translation>Pegelgesteuert</translation>
    </message>
    <message>
        <source>Sound level at which recording will start</source>
        <translation>Pegel, bei dem die Aufnahme beginnt</translation>
    </message>
    <message>
        <source>Start Level</source>
        <translation>Startpegel</translation>
    </message>
    <message>
        <source>Seconds that sound level must be at Start Level before recording will start</source>
        <translation>Sekunden, die der Pegel am Startpegel liegen muss, bevor die Aufnahme beginnt</translation>
    </message>
    <message>
        <source>Start Time</source>
        <translation>Startzeit</translation>
    </message>
    <message>
        <source>Sound level below which recording will stop</source>
        <translation>Pegel, unter dem die Aufnahme endet</translation>
    </message>
    <message>
        <source>Stop Level</source>
        <translation>Stopppegel</translation>
    </message>
    <message>
        <source>Seconds that sound level must be below Stop Level before recording will stop</source>
        <translation>Sekunden, die der Pegel unter dem Stopppegel liegen muss, bevor die Aufnahme endet</translation>
    </message>
    <message>
        <source>Stop Time</source>
        <translation>Stoppzeit</translation>
    </message>
    <message>
        <source>Save to folder</source>
        <translation>Speicherordner</translation>
    </message>
    <message>
        <source>Save To folder check</source>
        <translation>Prüfung des Speicherordners</translation>
    </message>
    <message>
        <source>Select folder for saving output files</source>
        <translation>Ordner für die Aufnahmedateien wählen</translation>
    </message>
    <message>
        <source>Save To...</source>
        <translation>Ordner...</translation>
    </message>
    <message>
        <source>Mono</source>
        <translation>Mono</translation>
    </message>
    <message>
        <source>Stereo</source>
        <translation>Stereo</translation>
    </message>
    <message>
        <source>Joint Stereo</source>
        <translation>Joint Stereo</translation>
    </message>
    <message>
        <source>Input Freq</source>
        <translation>Wie Eingang</translation>
    </message>
    <message>
        <source>8000</source>
        <translation>8000</translation>
    </message>
    <message>
        <source>11025</source>
        <translation>11025</translation>
    </message>
    <message>
        <source>12000</source>
        <translation>12000</translation>
    </message>
    <message>
        <source>16000</source>
        <translation>16000</translation>
    </message>
    <message>
        <source>22050</source>
        <translation>22050</translation>
    </message>
    <message>
        <source>24000</source>
        <translation>24000</translation>
    </message>
    <message>
        <source>32000</source>
        <translation>32000</translation>
    </message>
    <message>
        <source>44100</source>
        <translation>44100</translation>
    </message>
    <message>
        <source>48000</source>
        <translation>48000</translation>
    </message>
    <message>
        <source>8 Kbps</source>
        <translation>8 kbit/s</translation>
    </message>
    <message>
        <source>16 Kbps</source>
        <translation>16 kbit/s</translation>
    </message>
    <message>
        <source>24 Kbps</source>
        <translation>24 kbit/s</translation>
    </message>
    <message>
        <source>32 Kbps</source>
        <translation>32 kbit/s</translation>
    </message>
    <message>
        <source>40 Kbps</source>
        <translation>40 kbit/s</translation>
    </message>
    <message>
        <source>48 Kbps</source>
        <translation>48 kbit/s</translation>
    </message>
    <message>
        <source>56 Kbps</source>
        <translation>56 kbit/s</translation>
    </message>
    <message>
        <source>64 Kbps</source>
        <translation>64 kbit/s</translation>
    </message>
    <message>
        <source>80 Kbps</source>
        <translation>80 kbit/s</translation>
    </message>
    <message>
        <source>96 Kbps</source>
        <translation>96 kbit/s</translation>
    </message>
    <message>
        <source>112 Kbps</source>
        <translation>112 kbit/s</translation>
    </message>
    <message>
        <source>128 Kbps</source>
        <translation>128 kbit/s</translation>
    </message>
    <message>
        <source>144 Kbps</source>
        <translation>144 kbit/s</translation>
    </message>
    <message>
        <source>160 Kbps</source>
        <translation>160 kbit/s</translation>
    </message>
    <message>
        <source>192 Kbps</source>
        <translation>192 kbit/s</translation>
    </message>
    <message>
        <source>224 Kbps</source>
        <translation>224 kbit/s</translation>
    </message>
    <message>
        <source>256 Kbps</source>
        <translation>256 kbit/s</translation>
    </message>
    <message>
        <source>320 Kbps</source>
        <translation>320 kbit/s</translation>
    </message>
    <message>
        <source>LAME MP3 encoder</source>
        <translation>MP3-Encoder LAME</translation>
    </message>
    <message>
        <source>MP3 Channels</source>
        <translation>MP3-Kanäle</translation>
    </message>
    <message>
        <source>Output file channel mode</source>
        <translation>Kanalmodus der Aufnahmedatei</translation>
    </message>
    <message>
        <source>Output file sample rate</source>
        <translation>Abtastrate der Aufnahmedatei</translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation>Frequenz</translation>
    </message>
    <message>
        <source>Output file bitrate</source>
        <translation>Bitrate der Aufnahmedatei</translation>
    </message>
    <message>
        <source>Bitrate</source>
        <translation>Bitrate</translation>
    </message>
    <message>
        <source>CBR</source>
        <translation>CBR</translation>
    </message>
    <message>
        <source>ABR</source>
        <translation>ABR</translation>
    </message>
    <message>
        <source>VBR</source>
        <translation>VBR</translation>
    </message>
    <message>
        <source>Encoding method (Constant/Average/Variable bit rate)</source>
        <translation>Kodierverfahren (konstante, mittlere oder variable Bitrate)</translation>
    </message>
    <message>
        <source>Encoding</source>
        <translation>Kodierung</translation>
    </message>
    <message>
        <source>Low (fast)</source>
        <translation>Niedrig (schnell)</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Mittel</translation>
    </message>
    <message>
        <source>High (slow)</source>
        <translation>Hoch (langsam)</translation>
    </message>
    <message>
        <source>Accuracy of encoding</source>
        <translation>Genauigkeit der Kodierung</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>Qualität</translation>
    </message>
    <message>
        <source>The output the Record window plays the evening&apos;s recordings through</source>
        <translation>Der Ausgang, über den das Aufnahmefenster die Aufnahmen des Abends abspielt</translation>
    </message>
    <message>
        <source>Play Through</source>
        <translation>Wiedergabe</translation>
    </message>
</context>
<context>
    <name>SilenceWatch</name>
    <message>
        <source>Sound back at %1</source>
        <translation>Ton wieder da um %1</translation>
    </message>
    <message>
        <source>No sound at all from %1 for a minute: check the microphone, its cable and the mixer.</source>
        <translation>Seit einer Minute gar kein Ton von %1: Mikrofon, Kabel und Mischpult prüfen.</translation>
    </message>
</context>
<context>
    <name>TonightForm</name>
    <message>
        <source>Tonight&apos;s recordings</source>
        <translation>Die Aufnahmen von heute Abend</translation>
    </message>
    <message>
        <source>Tonight</source>
        <translation>Heute Abend</translation>
    </message>
    <message>
        <source>The recordings of the evening, newest last</source>
        <translation>Die Aufnahmen des Abends, die neueste zuletzt</translation>
    </message>
    <message>
        <source>No.</source>
        <translation>Nr.</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>Began</source>
        <translation>Beginn</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Länge</translation>
    </message>
    <message>
        <source>Marks</source>
        <translation>Marken</translation>
    </message>
    <message>
        <source>Gaps</source>
        <translation>Lücken</translation>
    </message>
    <message>
        <source>Clips</source>
        <translation>Übersteuert</translation>
    </message>
    <message>
        <source>T&amp;itle</source>
        <translation>&amp;Titel</translation>
    </message>
    <message>
        <source>The title of the selected recording, written into its tags when you press Return or leave the field</source>
        <translation>Der Titel der gewählten Aufnahme, in ihre Tags geschrieben, sobald die Eingabetaste gedrückt oder das Feld verlassen wird</translation>
    </message>
    <message>
        <source>Plays the selected recording from its start, through the output chosen in Settings</source>
        <translation>Spielt die gewählte Aufnahme von Anfang an ab, über den in den Einstellungen gewählten Ausgang</translation>
    </message>
    <message>
        <source>&amp;Play</source>
        <translation>&amp;Abspielen</translation>
    </message>
    <message>
        <source>P&amp;revious Mark</source>
        <translation>&amp;Vorige Marke</translation>
    </message>
    <message>
        <source>Next Mar&amp;k</source>
        <translation>Nächste Mar&amp;ke</translation>
    </message>
    <message>
        <source>Opens the Save To folder in the file manager</source>
        <translation>Öffnet den Speicherordner in der Dateiverwaltung</translation>
    </message>
    <message>
        <source>&amp;Open Folder</source>
        <translation>&amp;Ordner öffnen</translation>
    </message>
    <message>
        <source>Where the recording plays, and how far it has played</source>
        <translation>Worüber die Aufnahme spielt und wie weit sie gespielt hat</translation>
    </message>
    <message>
        <source>Not playing</source>
        <translation>Spielt nicht</translation>
    </message>
</context>
<context>
    <name>TonightPanel</name>
    <message>
        <source>No file manager could be started to open %1.</source>
        <translation>Es ließ sich keine Dateiverwaltung starten, um %1 zu öffnen.</translation>
    </message>
    <message>
        <source>Stop &amp;Playing</source>
        <translation>&amp;Anhalten</translation>
    </message>
    <message>
        <source>&amp;Play</source>
        <translation>&amp;Abspielen</translation>
    </message>
    <message>
        <source>Not playing</source>
        <translation>Spielt nicht</translation>
    </message>
</context>
<context>
    <name>WarningBoxes</name>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>floortaper: no display to show the window on; start it on a desktop.
</source>
        <translation>floortaper: kein Bildschirm, auf dem das Fenster erscheinen kann; auf einem Desktop starten.
</translation>
    </message>
    <message>
        <source>Floortaper</source>
        <translation>Floortaper</translation>
    </message>
    <message>
        <source>Floortaper is already running.</source>
        <translation>Floortaper läuft schon.</translation>
    </message>
</context>
</TS>
