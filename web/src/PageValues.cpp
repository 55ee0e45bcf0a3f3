// SPDX-License-Identifier: GPL-3.0-or-later
#include "PageValues.h"

#include "solver/ModeCheck.h"

namespace quillmar::web {

// Filled on the first call and kept from then on, so references into the list stay valid between
// calls.
const std::vector<TLang>& Langs() {
    static const std::vector<TLang> langs = FillLangs();
    return langs;
}

const std::vector<TMaterials>& Materials() {
    static const std::vector<TMaterials> materials = FillMaterials();
    return materials;
}

// Any index but 1, negative ones included, gives entry 0, so a stray number from the page cannot
// read past the list.
const TLang& LangOf(int index) {
    return Langs()[index == 1 ? 1 : 0];
}

// Every caller gets the same mutable object, so what one call stores the next one sees.
TSession& Session() {
    static TSession session;
    return session;
}

val Object(std::initializer_list<std::pair<const char*, val>> members) {
    val object = val::object();
    for (const auto& [name, value] : members)
        object.set(name, value);
    return object;
}

val Strings(const std::vector<std::string>& texts) {
    return ArrayOf(texts, [](const std::string& text) { return val(text); });
}

val Bytes(std::string_view bytes) {
    // The view is only a window on the module's memory; constructing a Uint8Array from it copies
    // the bytes, so the result outlives the buffer.
    return val::global("Uint8Array")
        .new_(emscripten::typed_memory_view(bytes.size(),
                                            reinterpret_cast<const unsigned char*>(bytes.data())));
}

val Offsets(const std::vector<std::uint32_t>& offsets) {
    // Copied as in Bytes; the view's length counts elements, not bytes.
    return val::global("Uint32Array")
        .new_(emscripten::typed_memory_view(offsets.size(), offsets.data()));
}

val BestObject(const TModeBest& best) {
    val out = val::object();
    out.set("alpha", best.alpha);
    out.set("h", best.h);
    out.set("delta", best.delta);
    out.set("pogreshnost", best.pogreshnost);
    out.set("V2", best.V2);
    out.set("V3", best.V3);
    out.set("t", best.t);
    out.set("accepted", ModeAccepted(best));
    return out;
}

} // namespace quillmar::web
