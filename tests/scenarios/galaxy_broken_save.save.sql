-- A damaged save: a selection no star has, 70 discoveries claimed, a record at position 9999.
insert or replace into prefs values ('HasWelcomeTutorialBeenShown', 'int', 1), ('HasFirstTutorialBeenShown', 'int', 1), ('HasLandedOnce', 'int', 1), ('HasAstronautTutorialBeenShown', 'int', 1), ('HasUpgradeShipTutorialBeenShown', 'int', 1), ('HasHabitantTutorialBeenShown', 'int', 1), ('HasPopulationTargetTutorialBeenShown', 'int', 1), ('HasVisitedGalaxy', 'int', 1);
insert or replace into prefs values ('CoinCount', 'float', 777);
insert or replace into prefs values ('SolarSystemSelected', 'int', 12345);
insert or replace into prefs values ('DiscoveredSolarSystems', 'int', 70);
insert or replace into prefs values ('SolarSystem9Name', 'string', 'KEPT'), ('SolarSystem9ID', 'int', 9), ('SolarSystem9Status', 'int', 1), ('SolarSystem9DiscoveredSeqIndex', 'int', 9999);
insert or replace into prefs values ('SuspendTimeStamp', 'string', '2099-01-01T00:00:00Z');
