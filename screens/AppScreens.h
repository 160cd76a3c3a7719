#pragma once
// The screens around the game: settings, the tester's panel, the age window, the contact panel and the
// rating windows. Registering makes them openable by type name ("SetPanel", "GMPanel", "AgePanel",
// "ContactPanel", "AppraisePanel", "RatePanel", "RateAwardWindow") and adds the template component
// "OpenContactBtn".
void RegisterAppScreens();
