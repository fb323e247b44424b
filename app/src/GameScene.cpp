#include "GameScene.h"

#include "AnalyticsWiring.h"
#include "BoardScreen.h"
#include "CommandLine.h"
#include "DialogDemo.h"
#include "Gallery.h"
#include "GameFlow.h"
#include "Managers.h"

namespace Linkwell {

bool BuildSceneOf(const CommandLine& cl, std::string& error) {
    if (cl.board) {
        BuildManagers(cl.lang.value_or(""));
        BuildServices(cl.analyticsDebug);
        WireBoardAnalytics(BuildBoardScreen(*cl.board));
    } else {
        BuildScene(cl.lang.value_or(""));
        if (!BuildGame(cl.level, error)) return false;
        BuildServices(cl.analyticsDebug);
    }
    if (cl.dialog) ShowDialogDemo(*cl.dialog);
    return true;
}

}  // namespace Linkwell
