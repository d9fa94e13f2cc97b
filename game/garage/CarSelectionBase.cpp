/*
 * Hides the price block for a missing, zero or negative price and then leaves the label's old text
 * alone.
 */
#include "game/garage/CarSelectionBase.h"

#include "engine/text/NumberFormat.h"

void CarSelectionBase::SetPrice(std::optional<int32_t> price) {
    const bool mostra = price && *price > 0;
    if (auto* p = _carPrice.get()) p->SetActive(mostra);
    if (mostra)
        if (auto* l = _carPriceLabel.get()) l->setText(engine::NumberFormat::WithGrouping(*price));
}
