#pragma once

#include <QIcon>
#include <QPointer>
#include <QString>
#include <cstdint>

namespace forms {
class Dialogs;
}
class Form1;
class Form2;
class Form3;
class Form4;

// Program-wide values shared by the windows. The program entry makes one and hands it to each window,
// so every test starts from a fresh one.
class ProgramState {
public:
    ProgramState(forms::Dialogs &dialogs, QString programFolder);

    // The crop rectangle in video pixels, written by the main window's read-out.
    std::int32_t CropWidth = 0;
    std::int32_t CropHeight = 0;
    std::int32_t CropLeft = 0;
    std::int32_t CropTop = 0;
    // "width:height:left:top", the argument of the crop filter.
    QString CropFilterArgs;
    // Copy of the main window's path box, taken on each of its changes.
    QString VideoFilePath;
    QString OutputFilePath;
    // "hh:mm:ss" from ffprobe's Duration line.
    QString VideoDurationText;
    // 0 while the next tool output reaching the main window is the dimension reply, -1 afterwards.
    std::int16_t ProbeStage = 0;
    bool MainWindowMinimized = false;
    QString ExtractSourceShortPath;

    // Folder holding ffmpeg, ffprobe and ffplay; the executable's folder unless set for tests.
    const QString &programFolder() const { return m_programFolder; }
    void setProgramFolder(const QString &folder) { m_programFolder = folder; }
    // The folder followed by the tool's file name, e.g. ".../ffprobe".
    QString toolPath(const QString &toolName) const;

    forms::Dialogs &dialogs() const { return m_dialogs; }

    // The main window's icon, kept by the main window; the tool windows show it too.
    QIcon WindowIcon;

    // Windows that exist once: made when first opened, gone when closed.
    QPointer<Form1> mainWindow;
    QPointer<Form2> cropJobWindow;
    QPointer<Form3> extractorWindow;
    QPointer<Form4> joinerWindow;

private:
    forms::Dialogs &m_dialogs;
    QString m_programFolder;
};
