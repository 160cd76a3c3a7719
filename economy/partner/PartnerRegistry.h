#pragma once
// Registers the partner screens ("FriendPanel", "NoticeNormalPanel", "NoticePartnerPanel") for opening by
// name, and the headless script command "clovers N", which sets the player's clover count.
void RegisterPartnerPanels();
