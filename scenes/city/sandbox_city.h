// "Sandbox.City": the generated city seen from above, with traffic cars circulating on its streets.
#pragma once

namespace scenes {

void RegisterSandboxCityScene();

}  // namespace scenes
