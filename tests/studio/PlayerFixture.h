#pragma once

// Shared by the player window tests: an offscreen application and the session tests' fixture.

#include "playback/SessionFixture.h"
#include "studio/FScrSvr.h"
#include "support/QtTestApplication.h"
#include "support/ScriptedDialogs.h"

#include <memory>

namespace lv::test {

inline void ensureApplication() {
    qtApplication();
}

class PlayerTest : public SessionTest {
  protected:
    PlayerTest() { ensureApplication(); }

    std::unique_ptr<TfmScrSvr> player(TPlayerRole role = TPlayerRole::ScreenSaver,
                                      TPlayerSize screen = {160, 120}) {
        return std::make_unique<TfmScrSvr>(role, screen, dialogs_, std::make_unique<RecordedSound>(sounds_));
    }

    ScriptedDialogs dialogs_;
};

} // namespace lv::test
