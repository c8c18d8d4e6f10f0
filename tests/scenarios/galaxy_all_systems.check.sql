-- Every one of the 50 systems is discovered once, in one order 1..50, and the count says so.
select value = 50 from prefs where key = 'DiscoveredSolarSystems';
select count(*) = 50 from prefs where key like 'SolarSystem%Status' and value = 1;
select count(*) = 50 and count(distinct value) = 50 and min(value) = 1 and max(value) = 50 from prefs where key like 'SolarSystem%DiscoveredSeqIndex' and value > 0;
select value = 'FIRST COLONY' from prefs where key = 'SolarSystem21Name';
