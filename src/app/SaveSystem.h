#pragma once

// The tutorial preference: whether the home-island tooltips still show.
class SaveSystem {
public:
    static constexpr const char* kTooltipsCompletedKey = "TooltipsCompleted";

    // True unless the stored value is 1; a missing key reads as 0.
    static bool NeedToShowTooltips();
    static void SetTooltipsCompleted(int completed);
};
