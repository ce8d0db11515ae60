/*
 * Turns a chain of scenes into readable class names, following chainChild from the top and
 * demangling the type of each scene.
 */
#include "support/SceneChain.h"

#include "scenes/SceneBase.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

std::string sceneClassName(const SceneBase& scene)
{
    const char* mangled = typeid(scene).name();
    int status = 0;
    // The demangler allocates its result with malloc, so it is released with free. If it fails,
    // the mangled name is used.
    std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                          &std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    const std::string unnamed = "(anonymous namespace)::";
    // Repeats until none is left, as nested names can hold several: "(anonymous namespace)::Probe"
    // becomes "Probe".
    for (size_t at = name.find(unnamed); at != std::string::npos; at = name.find(unnamed)) {
        name.erase(at, unnamed.size());
    }
    return name;
}

std::vector<std::string> sceneChain(const SceneBase* top)
{
    std::vector<std::string> chain;
    // A chain that loops back would be a fault; the bound keeps the probe from
    // hanging on it.
    for (const SceneBase* scene = top; scene != nullptr && chain.size() < 64; scene = scene->chainChild()) {
        chain.push_back(sceneClassName(*scene));
    }
    return chain;
}
