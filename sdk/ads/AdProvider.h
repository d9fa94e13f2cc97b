#pragma once

namespace Zendrel::Ads {

// Which mediation the ads manager uses; only ApplovinMax has a provider here.
enum class AdProvider { IronSource = 0, ApplovinMax = 1, XMediator = 2 };

}  // namespace Zendrel::Ads
