-- A player with 30 colonists has reached rank 2: the first galaxy trip is open and free.
insert or replace into prefs values ('SolarSystem993Population', 'int', 30);
insert or replace into prefs values ('CoinCount', 'float', 50);
