<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AboutText</name>
    <message>
        <source>Records a dance caller&apos;s evening into numbered MP3 files.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Using LAME MP3 encoder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LAME version %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ClipMark</name>
    <message>
        <source>no clips</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>clipped once</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>clipped %n times</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Show these options and exit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show the version and exit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Records a dance caller&apos;s evening into numbered MP3 files.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EveningText</name>
    <message>
        <source>Playing through %1 %2 of %3</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FileNames</name>
    <message>
        <source>Type a name, not only spaces</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No / \ or .. in a file name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Too long for a file name</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FreeSpaceWatch</name>
    <message>
        <source>Only %1 of recording fit into %2. Free some space or choose another Save to folder.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GapWatch</name>
    <message>
        <source> The computer was asleep.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> The sound service dropped it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> The disk was too slow to take it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 s of sound were lost in %2 at %3.%4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The recording goes on in the same file.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HelpUrl</name>
    <message>
        <source>Floortaper.html</source>
        <extracomment>The file name of the caller&apos;s guide in this language, which sits beside the program.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>InputWatch</name>
    <message>
        <source>Input back at %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No audio input device is connected. Connect one, then close this window and press Record again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio input device %1 not found. Recording starts as soon as it is there.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio input device %1 not found. Press Start Recording now and it starts as soon as the device is there.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio input device %1 stopped. Plug it back in: the recording goes on by itself in the next file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio input device %1 stopped. Plug it back in, then press Start Recording.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is muted in the sound settings: nothing is being recorded. Unmute it there.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is turned down to zero in the sound settings: nothing is being recorded. Turn it up there.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Input turned up at %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Input unmuted at %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Floortaper</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The File Name must not contain / or \ or .., nor be only spaces: it starts the names of the files in the Save to folder. Change it and press Record again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About Floortaper</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No web browser could be started to show the guide. Open %1 in a web browser.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A year has four digits</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to load libmp3lame library</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot initialize libmp3lame library</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainWindowForm</name>
    <message>
        <source>Floortaper</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output filename (3 digit number and .mp3 will be appended)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;File Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>nnn.mp3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File Name check</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Year check</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Caller name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Artist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dance (club or convention)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Al&amp;bum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Level or other info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Comment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>4 digit year</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Year</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MeterBar</name>
    <message>
        <source>silent</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Mp3Decoder</name>
    <message>
        <source>Cannot open %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot decode %1: the MP3 decoder did not start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot decode %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NumberedFiles</name>
    <message>
        <source>Unable to open MP3 stream
Check your settings.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to open file. Check your File Name and Save to path.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to write to file %1. Check the free space and the Save to path.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to write the marks to file %1. The recording goes on, and the MP3 file gets its marks as chapters when it is finished.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to write the title into file %1. Check that it is there and can be written to.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The disk has taken nothing of file %1 for minutes. Until it does, the sound is lost, and each loss is marked. Check the Save to path.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saving again since %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Player</name>
    <message>
        <source>The sound server has no output to play through</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The output to play through is not there now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No sound server answers, and there is no sound output to play through</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The sound output stopped with an error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The sound output %1 does not start</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PulseOutput</name>
    <message>
        <source>No sound output could be started</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The sound server does not answer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The sound server went away</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot play through %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Playback through %1 stopped: the output went away</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Record</name>
    <message>
        <source>Level</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Stop Recording</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Start Recording</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Level, %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RecordForm</name>
    <message>
        <source>Record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Room left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recording time the Save to folder has room for</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clip mark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lights when the sound card clips: turn the input down at the mixer. Click to clear.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clip</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left channel Vu level and peak level meters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left level</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click to see sound activated recording level</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Level</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left peak</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Peak</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Right channel Vu level and peak level meters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Right level</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Right peak</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recording level (0-100%)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recording level</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recording level (dB)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0.0dB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waiting to record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Input</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last recording</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duration and peak dB level of current (or last completed) recording</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clips, lost sound and marks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clips, lost sound and marks in the current (or last completed) recording</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Start Recording</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Marks this moment of the recording, to find it again later</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Mark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Goes on in the next file without a gap</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;New File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shows the evening&apos;s recordings, to name them, play them and open their folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Tonight</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RecordStatus</name>
    <message>
        <source>Room for %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last: %1 %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Writing the recording to the disk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not saving: MP3 encoder missing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not saving: MP3 settings refused</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not saving: cannot create file %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not saving: cannot write file %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not saving: the disk is too slow for file %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recording track %1 %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waiting to go on in track %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waiting to record track %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (%2 left)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No audio input device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Input lost: waiting for %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Input turned down to zero: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Input muted: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No sound at all from %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>from %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n clip</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n clips</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n gap, %1 s of sound lost</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n gaps, %1 s of sound lost</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n mark</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n marks</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RecordingNote</name>
    <message>
        <source>Recovered %1 (%2) from the last run</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SaveFolderChoice</name>
    <message>
        <source>No such folder: OK makes it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not there now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type the whole path, from /</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot make this folder</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>The desktop&apos;s default output</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (the input&apos;s own device)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (not connected)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Monitors of outputs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (not connected)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SettingsForm</name>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sound card to record from</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record From</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Input sample rate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sample Rate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Input channels, 1=mono, 2=stereo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check for automatic sound activated recording using following parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sound Activated</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sound level at which recording will start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Level</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Seconds that sound level must be at Start Level before recording will start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sound level below which recording will stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop Level</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Seconds that sound level must be below Stop Level before recording will stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save to folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save To folder check</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select folder for saving output files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save To...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mono</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stereo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Joint Stereo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Input Freq</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>8000</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>11025</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>12000</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>16000</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>22050</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>24000</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>32000</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>44100</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>48000</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>8 Kbps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>16 Kbps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>24 Kbps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>32 Kbps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>40 Kbps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>48 Kbps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>56 Kbps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>64 Kbps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>80 Kbps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>96 Kbps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>112 Kbps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>128 Kbps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>144 Kbps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>160 Kbps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>192 Kbps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>224 Kbps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>256 Kbps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>320 Kbps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LAME MP3 encoder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MP3 Channels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output file channel mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output file sample rate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output file bitrate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bitrate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CBR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ABR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VBR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Encoding method (Constant/Average/Variable bit rate)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Encoding</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Low (fast)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Medium</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>High (slow)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Accuracy of encoding</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quality</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The output the Record window plays the evening&apos;s recordings through</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play Through</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SilenceWatch</name>
    <message>
        <source>Sound back at %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No sound at all from %1 for a minute: check the microphone, its cable and the mixer.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TonightForm</name>
    <message>
        <source>Tonight&apos;s recordings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tonight</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The recordings of the evening, newest last</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Title</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Began</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Length</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Marks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gaps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clips</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>T&amp;itle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The title of the selected recording, written into its tags when you press Return or leave the field</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plays the selected recording from its start, through the output chosen in Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Play</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>P&amp;revious Mark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next Mar&amp;k</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opens the Save To folder in the file manager</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Open Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Where the recording plays, and how far it has played</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not playing</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TonightPanel</name>
    <message>
        <source>No file manager could be started to open %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop &amp;Playing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Play</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not playing</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WarningBoxes</name>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>floortaper: no display to show the window on; start it on a desktop.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Floortaper</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Floortaper is already running.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
