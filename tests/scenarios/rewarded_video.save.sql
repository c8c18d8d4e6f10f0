-- A colony of 1000 on the first planet (6 coins a second, offline twice that) and a quit two hours ago.
insert or replace into prefs values ('SolarSystem993PlanetPopulation0', 'int', 1000);
insert or replace into prefs values ('SolarSystem993Population', 'int', 1000);
insert or replace into prefs values ('HasLandedOnce', 'int', 1);
insert or replace into prefs values ('SuspendTimeStamp', 'string', '@STAMP-7200@');
