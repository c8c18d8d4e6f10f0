-- The tap on the colony's label took the game there; the selection, the record and the ring's
-- angle (a little further than it was left) are stored for the next start.
select value = 12 from prefs where key = 'SolarSystemSelected';
select value = 'OLD COLONY' from prefs where key = 'SolarSystem12Name';
select value = 1 from prefs where key = 'SolarSystem12Status';
select value = 2 from prefs where key = 'SolarSystem12DiscoveredSeqIndex';
select value = 2 from prefs where key = 'DiscoveredSolarSystems';
select value > 123 and value < 140 from prefs where key = 'GalaxyRingRotationOffset';
