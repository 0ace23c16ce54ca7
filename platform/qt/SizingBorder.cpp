#include "platform/qt/SizingBorder.h"

#include <cstdint>
#include <cstdlib>

#include <QGuiApplication>
#include <QWidget>
#include <xcb/xcb.h>

namespace platform::qt {
namespace {

// The Motif window manager hints: five 32-bit words.
struct MotifHints {
    std::uint32_t flags = 0;
    std::uint32_t functions = 0;
    std::uint32_t decorations = 0;
    std::int32_t inputMode = 0;
    std::uint32_t status = 0;
};
constexpr std::uint32_t kHasFunctions = 1u << 0;
constexpr std::uint32_t kHasDecorations = 1u << 1;
constexpr std::uint32_t kAll = 1u << 0;  // in both words: "all but the bits that follow"
constexpr std::uint32_t kFunctionResize = 1u << 1;
constexpr std::uint32_t kDecorationResizeHandles = 1u << 2;

// Takes `bit` out of a word that may be written as "all but".
std::uint32_t Without(std::uint32_t word, std::uint32_t bit) { return (word & kAll) ? (word | bit) : (word & ~bit); }

}  // namespace

void RemoveSizingBorder(QWidget& window) {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return;
    const auto id = static_cast<xcb_window_t>(window.winId());
    static constexpr char kName[] = "_MOTIF_WM_HINTS";
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof kName - 1, kName), nullptr);
    if (!atom)
        return;
    const xcb_atom_t hintsAtom = atom->atom;
    std::free(atom);

    // Start from what Qt set for the window's flags, so that its buttons stay as they are.
    MotifHints hints;
    if (xcb_get_property_reply_t* reply = xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, id, hintsAtom, hintsAtom, 0, 5), nullptr)) {
        if (reply->format == 32 && xcb_get_property_value_length(reply) >= int(sizeof hints)) {
            const auto* words = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
            hints = MotifHints{words[0], words[1], words[2], std::int32_t(words[3]), words[4]};
        }
        std::free(reply);
    }
    if (!(hints.flags & kHasFunctions)) {
        hints.flags |= kHasFunctions;
        hints.functions = kAll;
    }
    hints.functions = Without(hints.functions, kFunctionResize);
    if (hints.flags & kHasDecorations)
        hints.decorations = Without(hints.decorations, kDecorationResizeHandles);
    const std::uint32_t words[5] = {hints.flags, hints.functions, hints.decorations, std::uint32_t(hints.inputMode),
                                    hints.status};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, hintsAtom, hintsAtom, 32, 5, words);
    xcb_flush(connection);
}

}  // namespace platform::qt
