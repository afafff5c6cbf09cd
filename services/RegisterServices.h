#pragma once

class GameRegistry;

// The services' members of the "Global" tree (PlayServicesFeature, NotificationsSystem, AnalyticsFeature),
// the rewarded videos and cloud copy where the economy and the revive ask for them, the console's test
// notification, and the types of the two button behaviours.
void RegisterServices(GameRegistry& registry);
