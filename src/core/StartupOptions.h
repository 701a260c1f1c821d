#pragma once

// What start-up is allowed to do in this program.
struct StartupOptions {
    bool HasOnlineHelp = true;
    bool UpdateCheckingAllowed = true;
    bool WebNoticeCheckingAllowed = true;
    bool CheckInventory = false;
    bool AllowAskToRate = true;
};
