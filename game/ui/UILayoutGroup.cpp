/*
 * Lines up child cards along one axis of the group's widget. Update places them every frame or
 * once after a mark from MarkForNextFrame, while UpdateLayout collects and places them at once.
 * UpdateCards gathers and sorts the cards, and RepositionItemsImmediate walks a cursor through the
 * area from GetBounds by each card's size. The collected list is reused, so added or reordered
 * cards need MarkToUpdateCards or UpdateLayout.
 */
#include "game/ui/UILayoutGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Widget.h"
#include "game/ui/UIWidgetBounds.h"

void UILayoutGroup::OnEnable() {
    if (execute == ExecutionTimeType::OnEnable) MarkForNextFrame();
}

void UILayoutGroup::Start() {
    UpdateCards();
    if (execute == ExecutionTimeType::OnStart) MarkForNextFrame();
}

void UILayoutGroup::Update() {
    if (execute == ExecutionTimeType::EveryFrame) {
        if (_needToUpdateCards) UpdateCards();
        RepositionItemsImmediate();
        return;
    }
    // Marked this frame: placed on the next, once every card of this frame has its size.
    if (!_mustRepositionItems || engine::Time::frameCount() <= markedFrame_) return;
    if (_needToUpdateCards) UpdateCards();
    RepositionItemsImmediate();
}

// Each call renews the frame number, so placement waits for a frame after the latest mark.
void UILayoutGroup::MarkForNextFrame() {
    _mustRepositionItems = true;
    markedFrame_ = engine::Time::frameCount();
}

const std::vector<engine::Ref<UIWidgetBounds>>& UILayoutGroup::AllCards() {
    // A flag, not an empty list, records that the search has run, so a group without cards is not
    // searched on every call.
    if (!collected_) UpdateCards();
    return _allCards;
}

void UILayoutGroup::UpdateCards() {
    collected_ = true;
    _needToUpdateCards = false;
    std::vector<UIWidgetBounds*> cards;
    for (auto* card : GetComponentsInChildren<UIWidgetBounds>(true)) {
        // Leaves out bounds on the group's own object, since placing those would move the group
        // itself.
        if (&card->gameObject() != &gameObject()) cards.push_back(card);
    }
    // Sibling indexes count within one parent, so cards under different parents can share an
    // index; the stable sort keeps those in the order found.
    std::stable_sort(cards.begin(), cards.end(), [this](const UIWidgetBounds* a, const UIWidgetBounds* b) {
        const int ia = a->transform().GetSiblingIndex();
        const int ib = b->transform().GetSiblingIndex();
        return reverseAlignment ? ia > ib : ia < ib;
    });
    _allCards.assign(cards.begin(), cards.end());
}

void UILayoutGroup::MarkToUpdateCards() {
    _needToUpdateCards = true;
    MarkForNextFrame();
}

void UILayoutGroup::UpdateLayout() {
    UpdateCards();
    RepositionItemsImmediate();
}

engine::Bounds UILayoutGroup::GetBounds() const {
    // Without a widget the area is a point at the local origin, and the cards run from there.
    engine::Bounds bounds(engine::Vector3::zero, engine::Vector3::zero);
    if (const auto* widget = GetComponent<engine::ui::Widget>()) {
        const auto corners = widget->localCorners();
        bounds = engine::Bounds(corners[0], engine::Vector3::zero);
        for (const auto& corner : corners)
            bounds.Encapsulate(corner);
        // The area is stretched to include the local origin: corners from x 10 to 30 give 0 to 30.
        bounds.Encapsulate(engine::Vector3::zero);
    }
    return bounds;
}

void UILayoutGroup::RepositionItemsImmediate() {
    const bool vertical = direction == DirectionType::Vertical;
    const engine::Bounds groupBounds = GetBounds();
    const float half = vertical ? groupBounds.extents.y : groupBounds.extents.x;
    const float origin = vertical ? groupBounds.center.y : groupBounds.center.x;

    std::vector<std::pair<UIWidgetBounds*, float>> cards;
    for (const auto& ref : AllCards()) {
        auto* card = ref.get();
        // Cards destroyed since the last collection are passed over and take no space.
        if (!card) continue;
        const engine::Vector3 size = card->CalculateBounds().size();
        if (size.x == 0.0f && size.y == 0.0f) continue;  // nothing shown: the card keeps its place
        cards.emplace_back(card, vertical ? size.y : size.x);
    }

    float gap = spacing;
    if (forceExpand && !cards.empty()) {
        float total = 0.0f;
        for (const auto& [card, size] : cards)
            total += size;
        // Replaces spacing with the free length divided by the number of cards: three cards of 60
        // in 300 get gaps of 40, the last one falling after the final card. The lower limit of 0
        // makes oversized cards run past the end instead of overlapping.
        gap = std::max(0.0f, (2.0f * half - total) / static_cast<float>(cards.size()));
    }

    // Vertical runs down from the top, Horizontal right from the left; reversed, the other way.
    const bool towardsPositive = vertical ? reverseAlignment : !reverseAlignment;
    const float sign = towardsPositive ? 1.0f : -1.0f;
    // Starts at the edge the run begins from. Vertically from 100 to -100, with cards of 40 and 60
    // and a gap of 10, the first centre is 80, the cursor moves on to 50, and the second centre is
    // 20.
    float cursor = origin - sign * half;
    for (const auto& [card, size] : cards) {
        cursor += sign * size * 0.5f;
        auto& t = card->transform();
        // Only the layout axis is written; the other coordinates stay as they were. The position
        // is treated as the card's centre.
        engine::Vector3 p = t.localPosition();
        (vertical ? p.y : p.x) = cursor;
        t.setLocalPosition(p);
        cursor += sign * (gap + size * 0.5f);
    }
    // Any placement, including a direct call, also settles a pending mark.
    _mustRepositionItems = false;
}
