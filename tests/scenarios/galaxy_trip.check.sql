-- The trip founded one solar system, second in the order, with the name the player typed, and the
-- game plays on there; the free first trip cost nothing.
select value = 2 from prefs where key = 'DiscoveredSolarSystems';
select count(*) = 1 from prefs where key like 'SolarSystem%DiscoveredSeqIndex' and value = 2;
select count(*) = 1 from prefs p join prefs s on s.key = 'SolarSystemSelected' where p.key = 'SolarSystem' || s.value || 'Name' and p.value like '%新星';
select value = 1 from prefs p where p.key = 'SolarSystem' || (select value from prefs where key = 'SolarSystemSelected') || 'Status';
select value >= 50 from prefs where key = 'CoinCount';
