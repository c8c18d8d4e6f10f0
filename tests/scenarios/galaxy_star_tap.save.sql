-- A returning player at the second colony, system 12.
insert or replace into prefs values ('HasWelcomeTutorialBeenShown', 'int', 1), ('HasFirstTutorialBeenShown', 'int', 1), ('HasLandedOnce', 'int', 1), ('HasAstronautTutorialBeenShown', 'int', 1), ('HasUpgradeShipTutorialBeenShown', 'int', 1), ('HasHabitantTutorialBeenShown', 'int', 1), ('HasPopulationTargetTutorialBeenShown', 'int', 1), ('HasVisitedGalaxy', 'int', 1);
insert or replace into prefs values ('DiscoveredSolarSystems', 'int', 2);
insert or replace into prefs values ('SolarSystem12Name', 'string', 'OLD COLONY'), ('SolarSystem12ID', 'int', 12), ('SolarSystem12Status', 'int', 1), ('SolarSystem12DiscoveredSeqIndex', 'int', 2), ('SolarSystem12Population', 'int', 40);
insert or replace into prefs values ('SuspendTimeStamp', 'string', '2099-01-01T00:00:00Z');
insert or replace into prefs values ('SolarSystemSelected', 'int', 12);
