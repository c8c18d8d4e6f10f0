-- It started, showed the map and played on; nothing else of the save was lost.
select value = 9 from prefs where key = 'SolarSystemSelected';
select value = 'KEPT' from prefs where key = 'SolarSystem9Name';
select value = 1 from prefs where key = 'SolarSystem9Status';
select value >= 777 from prefs where key = 'CoinCount';
select value = 70 from prefs where key = 'DiscoveredSolarSystems';
