// Program Manager's options (the Options menu), as its settings file keeps them.
#pragma once

namespace progman {

struct Options {
    bool autoArrange = false;     // arrange a group's icons after every change
    bool minimizeOnRun = false;   // minimise Program Manager when it starts a program
    bool saveSettings = true;     // keep the windows' places at the end
};

}  // namespace progman
