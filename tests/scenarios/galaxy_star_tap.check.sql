-- A tap on an undiscovered star only hints at it; a tap on the colony's star enters it.
select value = 12 from prefs where key = 'SolarSystemSelected';
select value = 2 from prefs where key = 'DiscoveredSolarSystems';
select value = 0 from prefs where key = 'SolarSystem11Status' union all select 1 where not exists (select 1 from prefs where key = 'SolarSystem11Status') limit 1;
