#pragma once
// InputField: a one-line (or multi-line) text the player edits while the field has focus. A press focuses it
// (the event system's selected object); keys and typed text then reach it; Return (one-line), a press
// elsewhere or DeactivateInputField ends the edit and fires on-end-edit.
#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Text;

class InputField : public Selectable, public IPointerClickHandler, public IKeyInputHandler {
public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Password };
    enum class LineType { SingleLine, MultiLineSubmit, MultiLineNewline };

    std::string_view TypeName() const override { return "InputField"; }

    const std::string& text() const { return text_; }
    void SetText(std::string t) { SetTextInternal(std::move(t), true); }
    void SetTextWithoutNotify(std::string t) { SetTextInternal(std::move(t), false); }
    Text* textComponent() const { return textComponent_.get(); }
    void SetTextComponent(Text* t);
    Graphic* placeholder() const { return placeholder_.get(); }
    void SetPlaceholder(Graphic* g);
    // Characters (code points); 0 = no limit.
    int characterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int n);
    ContentType contentType = ContentType::Standard;
    LineType lineType = LineType::SingleLine;
    bool readOnly = false;

    UIEvent<std::string> onValueChanged;
    UIEvent<std::string> onEndEdit;

    bool isFocused() const { return allowInput_; }
    // Caret and selection anchor as code point indexes into the text.
    int caretPosition() const { return caret_; }
    void SetCaretPosition(int i);
    int selectionAnchorPosition() const { return anchor_; }
    void SetSelectionAnchorPosition(int i);
    void ActivateInputField();
    void DeactivateInputField();
    void ForceLabelUpdate() { UpdateLabel(); }
    // A press the field takes: active, interactable, primary button, with a text component.
    bool AcceptsPointer(const PointerEventData& e) const;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerClick(PointerEventData&) override {}
    void OnSelect() override;
    void OnDeselect() override;
    void OnKey(Key key) override;
    void OnTextInput(const std::string& utf8) override;
    void OnDisable() override;
    void Start() override { UpdateLabel(); }

    // The template properties (engine/core/Properties.h).
    static const PropertyList<InputField>& Fields();
    const PropertyListBase* Properties() const override;

protected:
    void UpdateLabel();
    bool multiLine() const { return lineType != LineType::SingleLine; }
    bool AcceptsChar(char32_t c, int position) const;

private:
    void SetTextInternal(std::string t, bool notify);
    void DeleteRange(int from, int to);

    std::string text_;
    Ref<Text> textComponent_;
    Ref<Graphic> placeholder_;
    int characterLimit_ = 0;
    bool allowInput_ = false;
    int caret_ = 0;
    int anchor_ = 0;
};

// UTF-8 helpers shared with the text code.
std::u32string DecodeUtf8(std::string_view s);
std::string EncodeUtf8(std::u32string_view s);

}  // namespace engine
