-- A player past the tutorial's start whose 30 colonists have reached rank 2, never in the galaxy.
insert or replace into prefs values ('SolarSystem993Population', 'int', 30);
insert or replace into prefs values ('HasWelcomeTutorialBeenShown', 'int', 1), ('HasFirstTutorialBeenShown', 'int', 1), ('HasLandedOnce', 'int', 1), ('HasAstronautTutorialBeenShown', 'int', 1), ('HasUpgradeShipTutorialBeenShown', 'int', 1), ('HasHabitantTutorialBeenShown', 'int', 1), ('HasPopulationTargetTutorialBeenShown', 'int', 1);
