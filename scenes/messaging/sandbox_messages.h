// "Sandbox.Messages": the message panels over a street scene: a question on "OnScreenMessageCenterQ", the
// top, middle and centre messages, the side messages with live values, in a loop that shows every panel.
#pragma once

namespace scenes {
void RegisterSandboxMessagesScene();
}
