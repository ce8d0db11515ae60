// The chain of current scenes below a scene, as class names: what a player
// is looking at, for tests to compare with {"SceneParent", "TitleScene", ...}.
#pragma once

#include <string>
#include <vector>

class SceneBase;

// The scene's own class, with its namespaces; a test's unnamed namespace is
// left out.
std::string sceneClassName(const SceneBase& scene);
// From `top` down through each scene's chain child; empty for null.
std::vector<std::string> sceneChain(const SceneBase* top);
