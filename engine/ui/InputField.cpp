/*
 * Edits text that is stored as UTF-8 but handled as code points: an edit decodes text_, changes
 * the array and encodes it back, so caret_ and anchor_ count characters, not bytes. Code sets text
 * through SetTextInternal, while the player's typing and keys arrive in OnTextInput and OnKey,
 * which act only while allowInput_ is set. A press or a selection leads to ActivateInputField,
 * which sets that flag; deselecting, disabling or a finishing key leads to DeactivateInputField,
 * which clears it and fires onEndEdit. Changes reach the label before onValueChanged fires, so
 * listeners find both in step.
 */
#include "engine/ui/InputField.h"

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiProps.h"

namespace engine {

// The lead byte gives the sequence length and the top bits of the code point; each continuation
// byte adds six bits. For C3 A9, n is 2, cp starts as 3 and becomes (3 << 6) | 0x29 = 0xE9.
std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        // A stray continuation byte, or a sequence cut off by the end of the string, becomes one
        // U+FFFD and uses up one byte, so the loop still advances.
        if (n == 0 || i + n > s.size()) { out.push_back(U'\uFFFD'); ++i; continue; }
        char32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
        bool ok = true;
        for (int k = 1; k < n; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc >> 6) != 2) { ok = false; break; }
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Only the lead byte is skipped, so the byte that broke the sequence is decoded on its
        // own: C3 41 gives U+FFFD and then 'A'.
        if (!ok) { out.push_back(U'\uFFFD'); ++i; continue; }
        out.push_back(cp);
        i += n;
    }
    return out;
}

// Picks one to four bytes by the size of the code point. U+20AC takes the three-byte branch and
// gives E2 82 AC.
std::string EncodeUtf8(std::u32string_view s) {
    std::string out;
    for (char32_t cp : s) {
        if (cp < 0x80) out.push_back(char(cp));
        else if (cp < 0x800) { out.push_back(char(0xC0 | (cp >> 6))); out.push_back(char(0x80 | (cp & 0x3F))); }
        else if (cp < 0x10000) {
            out.push_back(char(0xE0 | (cp >> 12)));
            out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(char(0xF0 | (cp >> 18)));
            out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

void InputField::SetTextComponent(Text* t) { textComponent_ = t; UpdateLabel(); }
void InputField::SetPlaceholder(Graphic* g) { placeholder_ = g; UpdateLabel(); }

// A negative limit becomes 0, which means no limit. The current text is passed through again so
// that a tighter limit cuts it at once, with an event only if it got shorter.
void InputField::SetCharacterLimit(int n) {
    characterLimit_ = std::max(0, n);
    SetTextInternal(text_, true);
}

// Cleans the text, then pulls caret and anchor inside it before listeners run. With a limit of 3,
// "abcde" is stored as "abc" and a caret at 5 moves to 3. The content type is not checked here;
// that happens only for typed characters.
void InputField::SetTextInternal(std::string t, bool notify) {
    std::u32string cps = DecodeUtf8(t);
    if (!multiLine()) std::erase_if(cps, [](char32_t c) { return c == U'\n' || c == U'\r'; });
    if (characterLimit_ > 0 && int(cps.size()) > characterLimit_) cps.resize(std::size_t(characterLimit_));
    std::string clean = EncodeUtf8(cps);
    int len = int(cps.size());
    caret_ = std::min(caret_, len);
    anchor_ = std::min(anchor_, len);
    // The cleaned text is compared, not the argument, so a value that cleans to the current text
    // fires no event. A listener that sets the same text again also ends here instead of
    // recursing.
    if (clean == text_) { UpdateLabel(); return; }
    text_ = std::move(clean);
    UpdateLabel();
    if (notify) onValueChanged.Invoke(text_);
}

// Also collapses the selection, so to select a range set the caret first and the anchor after it.
// Caret 5 and then anchor 2 selects characters 2 to 4.
void InputField::SetCaretPosition(int i) {
    int len = int(DecodeUtf8(text_).size());
    caret_ = std::clamp(i, 0, len);
    anchor_ = caret_;
}
void InputField::SetSelectionAnchorPosition(int i) {
    int len = int(DecodeUtf8(text_).size());
    anchor_ = std::clamp(i, 0, len);
}

void InputField::UpdateLabel() {
    if (Text* t = textComponent_.get()) {
        // One star per code point, not per byte, so a two-byte character still shows as one star.
        if (contentType == ContentType::Password) t->SetText(std::string(DecodeUtf8(text_).size(), '*'));
        else t->SetText(text_);
    }
    if (Graphic* p = placeholder_.get()) {
        bool show = text_.empty();
        if (p->enabled() != show) p->SetEnabled(show);
    }
}

void InputField::ActivateInputField() {
    if (!textComponent_ || !isActiveAndEnabled() || !IsInteractable() || readOnly) return;
    if (allowInput_) return;
    // Set before the selection below, because selecting the object can call OnSelect, which comes
    // back here and must stop at the check above.
    allowInput_ = true;
    int len = int(DecodeUtf8(text_).size());
    caret_ = anchor_ = len;
    if (auto* es = EventSystem::current(); es && es->currentSelectedGameObject() != gameObject())
        es->SetSelectedGameObject(gameObject());
    uiprops::MarkChanged(this);
}

// The flag is cleared before onEndEdit fires, so a listener that deselects or disables the field
// does not end the same edit twice.
void InputField::DeactivateInputField() {
    if (!allowInput_) return;
    allowInput_ = false;
    anchor_ = caret_;
    uiprops::MarkChanged(this);
    onEndEdit.Invoke(text_);
}

bool InputField::AcceptsPointer(const PointerEventData& e) const {
    return isActiveAndEnabled() && IsInteractable() && e.button == 0 && textComponent_;
}

void InputField::OnPointerDown(PointerEventData& e) {
    if (!AcceptsPointer(e)) return;
    // Read before the base call, which may already focus the field. The press that gives focus
    // thus leaves the caret at the end of the text, and only a later press places it.
    bool hadFocus = allowInput_;
    Selectable::OnPointerDown(e);  // selects the field, which activates it
    ActivateInputField();
    if (hadFocus) {
        // A press on a focused field moves the caret to the pressed character.
        Text* t = textComponent_.get();
        if (auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(t->transform(), e.position))
            SetCaretPosition(t->GetCharacterIndexFromPosition(*local));
    }
    UpdateLabel();
    e.Use();
}

void InputField::OnSelect() { ActivateInputField(); }
void InputField::OnDeselect() { DeactivateInputField(); }
// Ends the edit first, so a field disabled while in use still fires onEndEdit.
void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

// Judges one typed character; position is the index it would be inserted at, and text_ must hold
// the text built so far. A newline that passes the line type must still pass the content type, so
// number fields refuse it.
bool InputField::AcceptsChar(char32_t c, int position) const {
    if (c < 0x20 && c != U'\n') return false;
    if (c == 0x7F) return false;
    if (c == U'\n' && lineType != LineType::MultiLineNewline) return false;
    switch (contentType) {
        case ContentType::IntegerNumber:
            return (c >= U'0' && c <= U'9') || (c == U'-' && position == 0);
        case ContentType::DecimalNumber:
            // One decimal point per text: after "1.5" a second '.' is refused.
            if (c == U'.') return text_.find('.') == std::string::npos;
            return (c >= U'0' && c <= U'9') || (c == U'-' && position == 0);
        case ContentType::Alphanumeric:
            return (c >= U'0' && c <= U'9') || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
        case ContentType::Standard:
        case ContentType::Password: return true;
    }
    return true;
}

// Removes the half-open range [from, to) and leaves the caret where it began. An empty range
// returns without an event.
void InputField::DeleteRange(int from, int to) {
    std::u32string cps = DecodeUtf8(text_);
    from = std::clamp(from, 0, int(cps.size()));
    to = std::clamp(to, from, int(cps.size()));
    if (from == to) return;
    cps.erase(std::size_t(from), std::size_t(to - from));
    caret_ = anchor_ = from;
    text_ = EncodeUtf8(cps);
    UpdateLabel();
    onValueChanged.Invoke(text_);
}

void InputField::OnTextInput(const std::string& utf8) {
    if (!allowInput_ || readOnly) return;
    std::u32string cps = DecodeUtf8(text_);
    int lo = std::min(caret_, anchor_), hi = std::max(caret_, anchor_);
    // The "text" property binds text_ directly and leaves the caret alone, so the indexes are
    // brought into range before the erase.
    lo = std::clamp(lo, 0, int(cps.size()));
    hi = std::clamp(hi, lo, int(cps.size()));
    std::u32string before = cps;
    cps.erase(std::size_t(lo), std::size_t(hi - lo));  // typing replaces the selection
    int pos = lo;
    // A refused character is skipped and the rest still goes in: "1a2" typed into an integer field
    // gives "12".
    for (char32_t c : DecodeUtf8(utf8)) {
        if (c == U'\r') c = U'\n';
        if (c == U'\n' && lineType == LineType::SingleLine) continue;
        // Counted after the selection is gone, so replacing two characters of a full text leaves
        // room for two.
        if (characterLimit_ > 0 && int(cps.size()) >= characterLimit_) break;
        std::string saved = text_;
        text_ = EncodeUtf8(cps);  // AcceptsChar looks at the text so far
        bool ok = AcceptsChar(c, pos);
        text_ = saved;
        if (!ok) continue;
        cps.insert(cps.begin() + pos, c);
        ++pos;
    }
    // Done before the comparison, so retyping the selected text collapses the selection without
    // firing an event.
    caret_ = anchor_ = pos;
    if (cps == before) return;
    text_ = EncodeUtf8(cps);
    UpdateLabel();
    onValueChanged.Invoke(text_);
}

void InputField::OnKey(Key key) {
    if (!allowInput_) return;
    int len = int(DecodeUtf8(text_).size());
    int lo = std::min(caret_, anchor_), hi = std::max(caret_, anchor_);
    switch (key) {
        case Key::Backspace:
            if (readOnly) break;
            if (lo != hi) DeleteRange(lo, hi);
            else if (caret_ > 0) DeleteRange(caret_ - 1, caret_);
            break;
        case Key::Delete:
            if (readOnly) break;
            if (lo != hi) DeleteRange(lo, hi);
            else if (caret_ < len) DeleteRange(caret_, caret_ + 1);
            break;
        // With a selection, the arrows go to its near end instead of moving by one: for 2 to 5,
        // Left gives 2 and Right gives 5. SetCaretPosition clamps the step at both ends of the
        // text.
        case Key::Left: SetCaretPosition(lo != hi ? lo : caret_ - 1); break;
        case Key::Right: SetCaretPosition(lo != hi ? hi : caret_ + 1); break;
        case Key::Home: SetCaretPosition(0); break;
        case Key::End: SetCaretPosition(len); break;
        case Key::Return:
            if (lineType == LineType::MultiLineNewline) OnTextInput("\n");
            else if (auto* es = EventSystem::current(); es && es->currentSelectedGameObject() == gameObject())
                es->SetSelectedGameObject(nullptr);  // deselecting ends the edit
            else DeactivateInputField();
            break;
        case Key::Escape:
        case Key::Back:
            // Deselecting reaches DeactivateInputField through OnDeselect. The direct call covers
            // having no event system or another object being selected. The edited text is kept.
            if (auto* es = EventSystem::current(); es && es->currentSelectedGameObject() == gameObject())
                es->SetSelectedGameObject(nullptr);
            else DeactivateInputField();
            break;
        default: break;
    }
}

}  // namespace engine

// Names stand in the order of the enumerators. The specialisation comes before Fields(), as C++
// wants it declared before its first use.
template <>
struct engine::EnumNames<engine::InputField::ContentType> {
    static constexpr std::array names{"Standard", "IntegerNumber", "DecimalNumber", "Alphanumeric", "Password"};
};
template <>
struct engine::EnumNames<engine::InputField::LineType> {
    static constexpr std::array names{"SingleLine", "MultiLineSubmit", "MultiLineNewline"};
};

namespace engine {

// The list is built once, on the first call, on top of Selectable's. It binds members rather than
// setters, so the limit repeats the floor of 0 from SetCharacterLimit, and Start() brings the
// label up to date.
const PropertyList<InputField>& InputField::Fields() {
    static const PropertyList<InputField> list = PropertyList<InputField>(Selectable::Fields())
        .Field("text", &InputField::text_)
        .Field("characterLimit", &InputField::characterLimit_, [](int n) { return std::max(0, n); })
        .Field("contentType", &InputField::contentType)
        .Field("lineType", &InputField::lineType)
        .Field("readOnly", &InputField::readOnly)
        .Field("textComponent", &InputField::textComponent_)
        .Field("placeholder", &InputField::placeholder_);
    return list;
}
const PropertyListBase* InputField::Properties() const { return &Fields(); }


}  // namespace engine
