/*
 * Ties type names to the classes behind the settings, rating, contact and age windows, so that
 * they can be created from a string.
 */
#include "screens/AppScreens.h"

#include "engine/core/ComponentRegistry.h"
#include "framework/panels/PanelTypes.h"
#include "screens/AgePanel.h"
#include "screens/ContactPanel.h"
#include "screens/GMPanel.h"
#include "screens/RatingWindows.h"
#include "screens/SetPanel.h"

void RegisterAppScreens() {
    Zelt::PanelTypes::Register<SetPanel>("SetPanel");
    Zelt::PanelTypes::Register<GMPanel>("GMPanel");
    Zelt::PanelTypes::Register<AgePanel>("AgePanel");
    Zelt::PanelTypes::Register<ContactPanel>("ContactPanel");
    Zelt::PanelTypes::Register<AppraisePanel>("AppraisePanel");
    Zelt::PanelTypes::Register<RatePanel>("RatePanel");
    Zelt::PanelTypes::Register<RateAwardWindow>("RateAwardWindow");
    // This one is a component found on templates, not a panel, hence the separate registry.
    engine::ComponentRegistry::Register<OpenContactBtn>("OpenContactBtn");
}
