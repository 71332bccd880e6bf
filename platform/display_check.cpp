/*
 * Predicts which platform plugins Qt will try and picks the first that can be shown to start.
 * QtPlatformEntries builds the candidates from a lookup its caller passes in; ChoosePlatform gives
 * it the process's own environment and asks platformProblem about each entry until one has no
 * problem. The reasons for those passed over are joined into one line, which is reported only when
 * no entry is left. Options after a colon stay in the entries and are cut off just where a plugin
 * name is compared.
 */
#include "platform/display_check.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>
#include <QString>

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "platform/wayland/wayland_display_check.h"
#include "platform/x11/display_check.h"

namespace pathedit {

namespace {

std::vector<std::string> split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    // The test includes start == size, so an empty text gives one empty part and "a;" gives "a"
    // and an empty one. The result therefore has at least one part, which the callers of front()
    // rely on.
    while (start <= text.size()) {
        const auto end = std::min(text.find(separator, start), text.size());
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

std::string lower(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// Where Qt looks for platform plugins before its application object exists.
QStringList pluginDirectories()
{
    QStringList dirs;
    // This variable names the plugin directory itself, while each library path holds the plugins
    // in its "platforms" subdirectory.
    const QString own = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH");
    if (!own.isEmpty()) dirs << own;
    for (const QString& path : QCoreApplication::libraryPaths())
        dirs << QDir(path).filePath(QStringLiteral("platforms"));
    return dirs;
}

bool pluginHasKey(const QString& file, const QString& key)
{
    // A file that is no plugin has empty metadata; each lookup below then yields an empty value
    // and the answer is false.
    const QJsonObject meta = QPluginLoader(file).metaData();
    for (const auto& k : meta.value(QLatin1String("MetaData")).toObject().value(QLatin1String("Keys")).toArray())
        if (k.toString().compare(key, Qt::CaseInsensitive) == 0) return true;
    return false;
}

// Reads the plugins' metadata without loading them, as Qt's factory does.
// The file Qt names after the platform (libqxcb.so) is read first: reading
// every plugin's metadata costs about a millisecond of each start.
bool pluginInstalled(const std::string& name)
{
    const QString key = QString::fromStdString(name);
    const QString usual = QStringLiteral("libq%1.so").arg(key);
    const QStringList dirs = pluginDirectories();
    for (const QString& dir : dirs) {
        const QString file = QDir(dir).filePath(usual);
        if (QFileInfo::exists(file) && pluginHasKey(file, key)) return true;
    }
    // Reached only when no directory has the usual file with this key. A plugin that is not
    // installed costs the reading of every file here.
    for (const QString& dir : dirs) {
        for (const QFileInfo& file : QDir(dir).entryInfoList(QDir::Files))
            if (pluginHasKey(file.absoluteFilePath(), key)) return true;
    }
    return false;
}

// Platforms that draw into memory or serve their own screen: nothing to reach.
constexpr const char* kNeedNoDisplay[] = {"offscreen", "minimal", "vnc"};

std::optional<std::string> platformProblem(const std::string& name)
{
    // The names are compared in lower case, as platformName gives them. One added here without a
    // probe below falls through to nullopt and counts as able to start.
    const bool checked = name == "xcb" || startsWith(name, "wayland") ||
                         std::find(std::begin(kNeedNoDisplay), std::end(kNeedNoDisplay), name) !=
                             std::end(kNeedNoDisplay);
    if (!pluginInstalled(name))
        return "the Qt platform plugin '" + name + "' is not installed";
    // eglfs without a DRM device, linuxfb without a framebuffer and the like
    // abort inside Qt, and nothing short of starting them tells.
    if (!checked)
        return "the Qt platform plugin '" + name + "' cannot be checked before it starts " +
               "(pathedit starts on xcb, wayland, offscreen, minimal or vnc)";
    if (name == "xcb")
        return X11DisplayProblem();
    if (startsWith(name, "wayland"))
        return WaylandDisplayProblem();
    return std::nullopt;
}

std::string platformName(const std::string& entry) { return lower(split(entry, ':').front()); }

}  // namespace

std::vector<std::string> QtPlatformEntries(const EnvironmentLookup& environment,
                                           const std::string& defaultPlatform)
{
    std::string chosen;
    // A variable that is set but empty counts as not set.
    if (const auto named = environment("QT_QPA_PLATFORM"); named && !named->empty()) {
        chosen = *named;
    } else {
        // A DISPLAY puts xcb first; a Wayland display or session puts wayland
        // before that; the built-in default comes last unless already there.
        std::string fallback = defaultPlatform;
        const std::string base = split(defaultPlatform, ':').front();
        const bool defaultIsXcb = base == "xcb";
        const bool defaultIsWayland = !defaultIsXcb && startsWith(base, "wayland");
        std::vector<std::string> order;
        if (environment("DISPLAY")) {
            // The default takes the place of the plain name to keep its options, and clearing the
            // fallback stops it from being listed twice. With DISPLAY and WAYLAND_DISPLAY set,
            // default "xcb" gives "wayland;xcb" and default "eglfs" gives "wayland;xcb;eglfs".
            order.push_back(defaultIsXcb ? defaultPlatform : "xcb");
            if (defaultIsXcb) fallback.clear();
        }
        if (environment("WAYLAND_DISPLAY") || environment("XDG_SESSION_TYPE") == "wayland") {
            order.insert(order.begin(), defaultIsWayland ? defaultPlatform : "wayland");
            if (defaultIsWayland) fallback.clear();
        }
        if (!fallback.empty()) order.push_back(fallback);
        for (const std::string& entry : order)
            chosen += (chosen.empty() ? "" : ";") + entry;
    }
    std::vector<std::string> entries;
    for (const std::string& entry : split(chosen, ';'))
        if (!platformName(entry).empty()) entries.push_back(entry);
    return entries;
}

std::vector<std::string> QtPlatformOrder(const EnvironmentLookup& environment,
                                         const std::string& defaultPlatform)
{
    std::vector<std::string> names;
    for (const std::string& entry : QtPlatformEntries(environment, defaultPlatform))
        names.push_back(platformName(entry));
    return names;
}

PlatformChoice ChoosePlatform()
{
    const auto environment = [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        // Copied at once, as a later change to the environment may invalidate getenv's pointer. An
        // empty value stays distinct from an unset one.
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    std::string problems;
    for (const std::string& entry : QtPlatformEntries(environment)) {
        const auto problem = platformProblem(platformName(entry));
        if (!problem) return {entry, {}};
        problems += (problems.empty() ? "" : "; ") + *problem;
    }
    // Happens when the list has no entries, as with QT_QPA_PLATFORM set to ";".
    if (problems.empty()) problems = "no Qt platform plugin is named";
    return {{}, problems};
}

std::optional<std::string> DisplayProblem()
{
    PlatformChoice choice = ChoosePlatform();
    // Entries without a name were dropped earlier, so an empty platform can only mean that none
    // was chosen.
    if (choice.platform.empty()) return std::move(choice.problem);
    return std::nullopt;
}

}  // namespace pathedit
