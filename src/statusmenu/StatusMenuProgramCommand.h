#pragma once

// The status menu's commands that the application object carries out.
enum class StatusMenuProgramCommand {
    Welcome,
    Processes,
    Applications,
    Settings,
    About,
    Help,
    Support,
    ReleaseNotes,
    Updates,
    DebugLog,
    QuitUtility,
    // These two act on the row's application.
    Sample,
    Information,
};
