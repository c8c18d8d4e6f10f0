-- A player at the top rank with coins for every trip: 48 launches after the first free one find
-- the other 49 systems (the script repeats galaxy, launch-ship, claim, welcome-accept 48 times,
-- after a first discovery already made).
insert or replace into prefs values ('SolarSystem993Population', 'int', 1000000);
insert or replace into prefs values ('CoinCount', 'float', 100000000000000);
insert or replace into prefs values ('HasVisitedGalaxy', 'int', 1);
insert or replace into prefs values ('DiscoveredSolarSystems', 'int', 2);
insert or replace into prefs values ('SolarSystem21Status', 'int', 1);
insert or replace into prefs values ('SolarSystem21DiscoveredSeqIndex', 'int', 2);
insert or replace into prefs values ('SolarSystem21ID', 'int', 21);
insert or replace into prefs values ('SolarSystem21Name', 'string', 'FIRST COLONY');
-- Past the tutorial (see scripts/skip-tutorial).
insert or replace into prefs values ('HasWelcomeTutorialBeenShown', 'int', 1), ('HasFirstTutorialBeenShown', 'int', 1), ('HasLandedOnce', 'int', 1), ('HasAstronautTutorialBeenShown', 'int', 1), ('HasUpgradeShipTutorialBeenShown', 'int', 1), ('HasHabitantTutorialBeenShown', 'int', 1), ('HasPopulationTargetTutorialBeenShown', 'int', 1);
-- Left "in the future": no time away is paid, so no offline offer covers the screen however long
-- the machine takes between the two launches.
insert or replace into prefs values ('SuspendTimeStamp', 'string', '2099-01-01T00:00:00Z');
